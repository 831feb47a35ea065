// Asked before every input the engine sends (a cursor move, a click, the camera key). Two stops
// need no key: the user pushes the mouse into a corner of the screen (the fail-safe corner),
// or the game's window is gone or covered where the engine clicks the inventory icon, so that
// its input would land on some other program. Either stops the run as CTRL+S does, with its own
// notice, and the caller sends nothing more.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv {

class MainForm;
struct MainMessage;
struct RunState;

// The cursor counts as pushed into a corner within this many pixels of it, either way.
constexpr std::int32_t FailSafeCornerReachPx = 2;

// The cursor lies within FailSafeCornerReachPx of a corner of the screen, and not where the
// engine last put it: a target near a corner is the engine's own doing.
bool CursorPushedIntoCorner(const RunState& run);

// What lies at the buckle now, against the game window that step two remembered.
enum class GameSight {
  InFront,  // the game, another window of its process, or one of ours (help, boxes, main)
  Gone,     // the game's window no longer exists
  Covered,  // it exists, but another program's window lies over the buckle
};
GameSight LookForGame(const RunState& run);

// What step two finds at the buckle: the top-level window there, which becomes the game window,
// and its process. When that is one of ours, no game is found (both 0) and the run cannot
// start: ownWindowNotice is the notice to stop with. When the desktop names no window there,
// no game is found either and the run is not checked.
struct GameAtBuckle {
  Hwnd window = 0;
  std::uint32_t processId = 0;
  const MainMessage* ownWindowNotice = nullptr;
};
GameAtBuckle FindGameAtBuckle(ScreenPoint buckle);

// True: the input may be sent. False: the corner or the game stopped the run (its notice has
// been shown and answered); the caller sends nothing more and ends.
[[nodiscard]] bool MaySendInput(MainForm& main);

// The engine's own cursor move, after MaySendInput; remembers where it put the cursor.
[[nodiscard]] bool MoveCursor(MainForm& main, std::int32_t x, std::int32_t y);

}  // namespace orv
