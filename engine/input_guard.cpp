#include "engine/input_guard.h"

#include <algorithm>
#include <cstdlib>

#include "engine/main_form.h"
#include "platform/windows_api.h"
#include "ui/main_messages.h"

namespace orv {
namespace {

bool NearCorner(ScreenPoint point, const PixelRect& screen) {
  const std::int32_t lastX = screen.right - 1;
  const std::int32_t lastY = screen.bottom - 1;
  const bool nearSide = std::abs(point.x - screen.left) <= FailSafeCornerReachPx ||
                        std::abs(point.x - lastX) <= FailSafeCornerReachPx;
  const bool nearTopOrBottom = std::abs(point.y - screen.top) <= FailSafeCornerReachPx ||
                               std::abs(point.y - lastY) <= FailSafeCornerReachPx;
  return nearSide && nearTopOrBottom;
}

// The cursor cannot leave the screen: a move beyond its edge ends on the edge.
ScreenPoint OnScreen(std::int32_t x, std::int32_t y, const PixelRect& screen) {
  return {
      std::clamp(x, screen.left, std::max(screen.left, screen.right - 1)),
      std::clamp(y, screen.top, std::max(screen.top, screen.bottom - 1))};
}

std::uint32_t ProcessOf(Hwnd window) {
  std::uint32_t processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

// The top-level window that the buckle lies on now.
Hwnd TopLevelWindowAt(ScreenPoint buckle) { return GetAncestor(WindowFromPoint(buckle), GA_ROOT); }

}  // namespace

bool CursorPushedIntoCorner(const RunState& run) {
  ScreenPoint cursor;
  GetCursorPos(&cursor);
  if (!NearCorner(cursor, ScreenRect())) return false;
  return !(run.CursorPut && cursor == run.CursorPutAt);
}

GameSight LookForGame(const RunState& run) {
  if (run.GameWindow == 0) return GameSight::InFront;  // no step two: nothing to compare
  if (IsWindow(run.GameWindow) == 0) return GameSight::Gone;
  const Hwnd atBuckle = TopLevelWindowAt(run.InvPt);
  if (atBuckle == run.GameWindow) return GameSight::InFront;
  // A window of the game's own (a dialog, a second window of the client), or one of ours: the
  // help window may stay open during a run, and our boxes come up over the game.
  const std::uint32_t process = atBuckle != 0 ? ProcessOf(atBuckle) : 0;
  if (process != 0 && (process == run.GameProcessId || process == GetCurrentProcessId()))
    return GameSight::InFront;
  return GameSight::Covered;
}

GameAtBuckle FindGameAtBuckle(ScreenPoint buckle) {
  const Hwnd atBuckle = TopLevelWindowAt(buckle);
  const std::uint32_t process = atBuckle != 0 ? ProcessOf(atBuckle) : 0;
  // No window there: the desktop cannot say which window lies under a point (there is always
  // one on Windows, the shell's desktop window if nothing else), so there is nothing to compare
  // later and nothing is checked. One of ours: the user pointed at our window instead of the
  // buckle, and the run would click into it.
  if (atBuckle == 0) return {};
  if (process != 0 && process == GetCurrentProcessId()) return {0, 0, &GameCoveredNotice};
  return {atBuckle, process, nullptr};
}

bool MaySendInput(MainForm& main) {
  if (CursorPushedIntoCorner(main.Run())) {
    main.StopOrveling(StopNotice);
    return false;
  }
  switch (LookForGame(main.Run())) {
    case GameSight::InFront: return true;
    case GameSight::Gone: main.StopOrveling(GameGoneNotice); return false;
    case GameSight::Covered: main.StopOrveling(GameCoveredNotice); return false;
  }
  return false;
}

bool MoveCursor(MainForm& main, std::int32_t x, std::int32_t y) {
  if (!MaySendInput(main)) return false;
  RunState& run = main.Run();
  SetCursorPos(x, y);
  run.CursorPutAt = OnScreen(x, y, ScreenRect());
  run.CursorPut = true;
  return true;
}

}  // namespace orv
