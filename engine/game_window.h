// The one game window a run is bound to. Calibration finds it under the rock and the buckle;
// from then on every point the run holds is a point of that window's inside, and moves with it
// when the window moves. A window that is gone, minimised or of another size stops the run.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv {

class MainForm;
struct MainMessage;
struct RunState;

// A point of the game's screen as the run held it at one moment, and where it lies now: the
// game window may have moved since, and every point of it with the window.
struct GamePoint {
  ScreenPoint at;
  ScreenPoint shiftThen;  // RunState::GameShift when `at` was taken
};
GamePoint HoldGamePoint(const RunState& run, ScreenPoint at);
ScreenPoint WhereNow(const RunState& run, const GamePoint& point);
GamePoint Moved(const GamePoint& point, std::int32_t dx, std::int32_t dy);

// What calibration finds at a point: the top-level window of another program there, and its
// process. When there is none (the bare desktop, the shell's window, one of ours), window is 0.
struct GameAtPoint {
  Hwnd window = 0;
  std::uint32_t processId = 0;
  PixelRect client;  // its inside on the screen, when window is not 0
};
GameAtPoint FindGameAt(ScreenPoint point);

// The top-level window at a point, and its process (0 when none or not known).
struct TopLevelAt {
  Hwnd window = 0;
  std::uint32_t processId = 0;
};
TopLevelAt TopLevelWindowAt(ScreenPoint point);
std::uint32_t ProcessOf(Hwnd window);

// Whether the game window is still where the run last saw it: a window that moved and kept
// its size is followed (every point the run holds moves with it, and the search's screen copy
// is renewed); one that is gone, minimised or resized stops the run with its notice. True: go
// on. False: stopped (the notice has been shown and answered); send nothing more.
[[nodiscard]] bool FollowGame(MainForm& main);

}  // namespace orv
