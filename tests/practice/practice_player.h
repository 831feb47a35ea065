// A test's hand on the practice mine: clicks, key holds and cursor moves at given milliseconds,
// and a reader of the model's log lines ("t=<ms> <in|game> <what> key=value ...").
#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "practice/model/practice_model.h"

namespace orv::practice::testing {

constexpr std::uint64_t Us(std::uint64_t ms) { return ms * 1000; }

class Player {
 public:
  explicit Player(PracticeModel& model) : model_(model) {}

  void MoveTo(ScreenPoint p, std::uint64_t atMs) { model_.CursorMove(p, Us(atMs)); }
  // Moves the cursor there and clicks (press and release at once), as the tool does.
  void Click(Button button, ScreenPoint p, std::uint64_t atMs) {
    model_.CursorMove(p, Us(atMs));
    model_.MouseButton(button, true, p, Us(atMs));
    model_.MouseButton(button, false, p, Us(atMs));
  }
  void HoldLeftArrow(std::uint64_t fromMs, std::uint64_t forMs) {
    model_.Key(VK_LEFT, true, 0, Us(fromMs));
    model_.Key(VK_LEFT, false, KEYEVENTF_KEYUP, Us(fromMs + forMs));
  }
  void Wait(std::uint64_t untilMs) { model_.AdvanceTo(Us(untilMs)); }

 private:
  PracticeModel& model_;
};

// One log line split into its time, its words and its key=value fields.
struct LogLine {
  double timeMs = 0;
  std::vector<std::string> words;  // e.g. {"game", "drop"}
  std::map<std::string, std::string> fields;

  bool Is(const std::string& source, const std::string& what) const {
    return words.size() >= 2 && words[0] == source && words[1] == what;
  }
  int Int(const std::string& key) const { return std::stoi(fields.at(key)); }
  bool Has(const std::string& word) const {
    for (const auto& w : words)
      if (w == word) return true;
    return false;
  }
};

inline LogLine ParseLogLine(const std::string& text) {
  LogLine line;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const auto eq = token.find('=');
    if (eq == std::string::npos)
      line.words.push_back(token);
    else if (token.rfind("t=", 0) == 0 && line.words.empty() && line.fields.empty())
      line.timeMs = std::stod(token.substr(2));
    else
      line.fields[token.substr(0, eq)] = token.substr(eq + 1);
  }
  return line;
}

inline std::vector<LogLine> Lines(
    const std::vector<std::string>& texts, const std::string& source, const std::string& what) {
  std::vector<LogLine> found;
  for (const std::string& text : texts) {
    LogLine line = ParseLogLine(text);
    if (line.Is(source, what)) found.push_back(std::move(line));
  }
  return found;
}
inline std::vector<LogLine> Lines(
    const PracticeModel& model, const std::string& source, const std::string& what) {
  return Lines(model.LogLines(), source, what);
}

// The first pixel of a colour in a rectangle; {-1, -1} when there is none.
inline ScreenPoint FindColor(PracticeModel& model, const PixelRect& r, Colorref color) {
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x)
      if (model.PixelAt(x, y) == color) return {x, y};
  return {-1, -1};
}
inline int CountColor(PracticeModel& model, const PixelRect& r, Colorref color) {
  int count = 0;
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x) count += model.PixelAt(x, y) == color;
  return count;
}

}  // namespace orv::practice::testing
