// The practice mine as a front end's window sees it (PracticeMine.exe's and practice-mine's): one
// mine for the process, with its command line, its log file and its counters. Plain types only,
// so that the window code can include <windows.h> without the portable Windows names of the
// model clashing with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv::practice::session {

struct Rect {
  int left, top, right, bottom;
};

constexpr int ScreenWidth = 1024;
constexpr int ScreenHeight = 768;

// Reads the command line (after the program's name), creates the model and opens the log file.
// Returns an error text, empty on success.
std::string Start(const std::string& commandLineAfterName);
void Finish(std::uint64_t nowUs);  // writes the counters line and closes the log

void Advance(std::uint64_t nowUs);
void Mouse(bool left, bool down, int x, int y, std::uint64_t nowUs);
void Move(int x, int y, std::uint64_t nowUs);
void Key(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs);
void FocusLost(std::uint64_t nowUs);  // the keys still held count as released

// Copies what the model painted since the last call into a top-down 0x00RRGGBB buffer of the
// screen's size and returns the rectangles copied.
std::vector<Rect> CopyChanged(std::uint32_t* pixels);

// The words on the open menu, each to be written with a real font at the given em height:
// starting at (x, baselineY) on its baseline, in `color` (a COLORREF), clipped to `band`, and,
// when `hasSolidRow`, never on the row `solidRow`: the model paints that row, and the tool reads
// it.
struct Label {
  std::string text;
  std::uint32_t color;
  int x, baselineY;
  Rect band;
  bool hasSolidRow;
  int solidRow;
};
int MenuLabelFontPx();
// The open menu's box and labels; false (and no labels) while no menu is shown.
bool OpenMenuBox(Rect* box);
std::vector<Label> MenuLabels();

// The counters, as lines of text, for the corner of the panel the tool never reads.
Rect CounterArea();
std::uint32_t CounterBackground();  // COLORREF
std::vector<std::string> CounterLines();

}  // namespace orv::practice::session
