/*
 * Holds the process's one model behind free functions and translates between its types and the
 * plain ones a window can use. Start has to succeed first, because it creates the model that the
 * input, clock, menu and counter calls use. Input goes in with the caller's time in microseconds;
 * painted pixels come out through CopyChanged, while menu words and counters are fetched
 * separately for the caller to draw.
 */
#include "practice/session/mine_session.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "practice/model/command_line.h"
#include "practice/model/practice_model.h"

namespace orv::practice::session {

// The header repeats the size to stay free of the model's headers; a mismatch would give
// CopyChanged another row length than the caller's buffer.
static_assert(
    ScreenWidth == ScreenWidthPx && ScreenHeight == ScreenHeightPx,
    "the front ends' window is the model's screen");

namespace {

std::unique_ptr<PracticeModel> model;
std::FILE* logFile = nullptr;

// Without a log file the line is dropped.
void WriteLine(const std::string& line) {
  if (!logFile) return;
  std::fputs(line.c_str(), logFile);
  std::fputc('\n', logFile);
  std::fflush(logFile);  // a killed process leaves a complete log
}

}  // namespace

std::string Start(const std::string& commandLineAfterName) {
  const CommandLine line = ParseCommandLine(SplitCommandLine(commandLineAfterName));
  if (!line.error.empty()) return line.error;
  // A front end that answers --help and --version itself never gets here with them; for the
  // others the usage is the answer, and no mine starts.
  if (line.helpAsked || line.versionAsked)
    return "usage: --seed N --pickaxes N --ore N --log FILE [--hostile] [--buckle X,Y]";
  if (!line.logPath.empty()) {
    // Opened before the model exists, so a path that cannot be written returns its error with no
    // mine started. Mode "w" empties an existing file.
    logFile = std::fopen(line.logPath.c_str(), "w");
    if (!logFile) return "cannot write " + line.logPath;
  }
  model = std::make_unique<PracticeModel>(line.options);
  // Lines already in the model's log go out before the sink takes over, so they come first in the
  // file.
  for (const std::string& earlier : model->LogLines()) WriteLine(earlier);
  model->KeepLogInMemory(false);  // a long run keeps its log in the file only
  model->SetLogSink(WriteLine);
  return {};
}

void Finish(std::uint64_t nowUs) {
  // The model catches up to the closing time before its counters are logged, and both must happen
  // while the file is still open.
  model->AdvanceTo(nowUs);
  model->LogCounters();
  // Null again, so WriteLine drops later lines instead of using a closed file.
  if (logFile) std::fclose(logFile), logFile = nullptr;
}

void Advance(std::uint64_t nowUs) { model->AdvanceTo(nowUs); }
void Mouse(bool left, bool down, int x, int y, std::uint64_t nowUs) {
  model->MouseButton(left ? Button::Left : Button::Right, down, {x, y}, nowUs);
}
void Move(int x, int y, std::uint64_t nowUs) { model->CursorMove({x, y}, nowUs); }
void Key(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) {
  model->Key(vk, down, flags, nowUs);
}

void FocusLost(std::uint64_t nowUs) { model->FocusLost(nowUs); }

std::vector<Rect> CopyChanged(std::uint32_t* pixels) {
  std::vector<Rect> copied;
  // Taking the rectangles uses them up, so the caller must act on the returned list: the next call
  // reports only newer changes.
  const auto changed = model->TakeChangedRects();
  if (changed.empty()) return copied;
  const std::vector<Colorref>& source = model->Pixels();
  for (const PixelRect& r : changed) {
    for (std::int32_t y = r.top; y < r.bottom; ++y)
      for (std::int32_t x = r.left; x < r.right; ++x) {
        // Rows follow one another: at width 1024, pixel (5, 2) is at 2 * 1024 + 5 = 2053.
        const std::size_t i =
            static_cast<std::size_t>(y) * ScreenWidthPx + static_cast<std::size_t>(x);
        const Colorref c = source[i];
        // Red and blue trade places and green stays: 0x00112233 becomes 0x00332211.
        pixels[i] = ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
      }
    copied.push_back({r.left, r.top, r.right, r.bottom});
  }
  return copied;
}

// Qualified, since the bare name here would mean this function.
int MenuLabelFontPx() { return practice::MenuLabelFontPx; }

bool OpenMenuBox(Rect* box) {
  const std::optional<Menu>& menu = model->OpenMenu();
  // With no menu, *box is left untouched.
  if (!menu) return false;
  *box = {menu->box.left, menu->box.top, menu->box.right, menu->box.bottom};
  return true;
}

std::vector<Label> MenuLabels() {
  std::vector<Label> labels;
  const std::optional<Menu>& menu = model->OpenMenu();
  if (!menu) return labels;
  // A label without a solid row gets 0 there, which is also a real row, so callers must test
  // hasSolidRow first.
  for (const MenuLabel& l : menu->Labels())
    labels.push_back(
        {l.text,
         l.color,
         l.baselineStart.x,
         l.baselineStart.y,
         {l.band.left, l.band.top, l.band.right, l.band.bottom},
         l.solidRow.has_value(),
         l.solidRow.value_or(0)});
  return labels;
}

Rect CounterArea() {
  return {
      practice::CounterArea.left, practice::CounterArea.top, practice::CounterArea.right,
      practice::CounterArea.bottom};
}
std::uint32_t CounterBackground() { return PanelColor; }

std::vector<std::string> CounterLines() {
  const Counters& c = model->Stats();
  auto line = [](const char* name, int value) { return std::string(name) + std::to_string(value); };
  return {line("Ore mined: ", c.oreMined),         line("Ore dropped: ", c.oreDropped),
          line("Picks lost: ", c.pickaxesDropped), line("Missed clicks: ", c.missedClicks),
          line("Menus: ", c.menusOpened),          line("Rocks mined: ", c.rocksDepleted),
          line("Level-ups: ", c.levelUps)};
}

}  // namespace orv::practice::session
