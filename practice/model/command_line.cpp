/*
 * Turns a command line into options in two steps: SplitCommandLine cuts the text into words, and
 * ParseCommandLine walks those words once, left to right, filling one CommandLine. Reading stops
 * at the first word it cannot accept, with the reason in error. Options read before that stay set,
 * so they count only when error is empty.
 */
#include "practice/model/command_line.h"

#include <charconv>

namespace orv::practice {
namespace {

// The whole text must be one number: "7x" stores 7 in out yet returns false, and empty text, a
// leading blank or a plus sign fails.
template <typename Number>
bool ReadNumber(const std::string& text, Number* out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, *out);
  return error == std::errc() && stop == end;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // inWord is kept apart from word so that a pair of quotes with nothing between them still
      // gives an empty word.
      inWord = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inWord) words.push_back(word), word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  CommandLine result;
  PracticeOptions& o = result.options;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& name = words[i];
    if (name == "--hostile") {
      o.hostile = HostileOptions::All();
      continue;
    }
    if (name == "--help" || name == "-h") {
      result.helpAsked = true;
      return result;
    }
    if (name == "--version") {
      result.versionAsked = true;
      return result;
    }
    const bool takesValue = name == "--seed" || name == "--pickaxes" || name == "--ore" ||
                            name == "--log" || name == "--buckle";
    if (!takesValue) {
      result.error = "unknown option " + name;
      return result;
    }
    if (i + 1 >= words.size()) {
      result.error = "missing value after " + name;
      return result;
    }
    // The value is taken as it stands, even when it starts with dashes.
    const std::string& value = words[++i];
    bool ok = true;
    if (name == "--seed")
      ok = ReadNumber(value, &o.seed);
    else if (name == "--pickaxes")
      ok = ReadNumber(value, &o.pickaxes) && o.pickaxes >= 0 && o.pickaxes <= SlotCount;
    else if (name == "--ore")
      ok = ReadNumber(value, &o.oreAtStart) && o.oreAtStart >= 0;
    else if (name == "--log")
      result.logPath = value;
    else if (name == "--buckle") {
      // "888,420" splits at index 3 into 888 and 420; a second comma stays in y's text and makes
      // ReadNumber fail.
      const auto comma = value.find(',');
      ok = comma != std::string::npos && ReadNumber(value.substr(0, comma), &o.buckle.x) &&
           ReadNumber(value.substr(comma + 1), &o.buckle.y) && IsValidBuckle(o.buckle);
    }
    if (!ok) {
      result.error = "bad value for " + name + ": " + value;
      return result;
    }
  }
  return result;
}

}  // namespace orv::practice
