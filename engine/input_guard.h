// Asked before every input the engine sends (a cursor move, a click, the camera key). The user
// can stop a run without a key by pushing the mouse into a corner of any monitor (the fail-safe
// corner). And every input goes only where the run was calibrated: the game window is followed
// where it moved, and the run stops with its own notice, as CTRL+S stops it, when the window is
// gone, minimised or resized, when another window lies where a cursor move or a click would
// land, when another program has the keyboard that a key would go to, or when the screen has
// been unreadable for a while. The caller then sends nothing more.
#pragma once

#include <cstdint>

#include "engine/game_window.h"
#include "platform/win_types.h"

namespace orv {

class MainForm;
struct RunState;

// The cursor counts as pushed into a corner within this many pixels of it, either way.
constexpr std::int32_t FailSafeCornerReachPx = 2;

// The cursor lies within FailSafeCornerReachPx of a corner of a monitor, and not where the
// engine's last move left it: a target near a corner is the engine's own doing. A cursor that
// cannot be read is in no corner (and counts as a screen that cannot be read).
bool CursorPushedIntoCorner(RunState& run);

// A pixel the engine read: CLR_INVALID at a point on a monitor means the screen cannot be read
// (a locked workstation, a failed capture); any colour means it can.
void NoteScreenRead(RunState& run, ScreenPoint at, Colorref color);

// True: the input may be sent. False: the run was stopped instead (its notice has been shown
// and answered); the caller sends nothing more and ends.
// Before a button event at the cursor; a cursor the game window moved away from is put back on
// its target first.
[[nodiscard]] bool MaySendClick(MainForm& main);
// Before a key, which goes to whichever window has the keyboard.
[[nodiscard]] bool MaySendKey(MainForm& main);

// The engine's own cursor move onto a point of the game, where the point lies now; remembers
// where the cursor landed.
[[nodiscard]] bool MoveCursor(MainForm& main, const GamePoint& target);

}  // namespace orv
