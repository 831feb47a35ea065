#include "engine/input_guard.h"

#include <cstdlib>
#include <vector>

#include "engine/main_form.h"
#include "engine/run_limits.h"
#include "platform/windows_api.h"
#include "ui/main_messages.h"

namespace orv {
namespace {

bool NearCornerOf(ScreenPoint point, const PixelRect& monitor) {
  const std::int32_t lastX = monitor.right - 1;
  const std::int32_t lastY = monitor.bottom - 1;
  const bool nearSide = std::abs(point.x - monitor.left) <= FailSafeCornerReachPx ||
                        std::abs(point.x - lastX) <= FailSafeCornerReachPx;
  const bool nearTopOrBottom = std::abs(point.y - monitor.top) <= FailSafeCornerReachPx ||
                               std::abs(point.y - lastY) <= FailSafeCornerReachPx;
  return nearSide && nearTopOrBottom;
}

bool NearAnyCorner(ScreenPoint point) {
  for (const PixelRect& monitor : MonitorRects()) {
    if (NearCornerOf(point, monitor)) return true;
  }
  return false;
}

bool OnAMonitor(ScreenPoint point) {
  for (const PixelRect& monitor : MonitorRects()) {
    if (Contains(monitor, point)) return true;
  }
  return false;
}

void NoteReadable(RunState& run, bool readable) {
  if (readable) {
    run.ScreenUnreadable = false;
  } else if (!run.ScreenUnreadable) {
    run.ScreenUnreadable = true;
    run.UnreadableSinceMs = GetTickCount();
  }
}

bool UnreadableTooLong(const RunState& run) {
  return run.ScreenUnreadable && GetTickCount() - run.UnreadableSinceMs >= UnreadableScreenStopMs;
}

// The cursor as the desktop reads it, or nothing (the read failed).
struct CursorRead {
  bool read = false;
  ScreenPoint at;
};

// A cursor that cannot be read counts as a screen that cannot be read; one that can says
// nothing of the screen's pixels (a locked screen may still answer for the cursor), so only a
// pixel read clears the mark.
CursorRead ReadCursor(RunState& run) {
  CursorRead cursor;
  cursor.read = GetCursorPos(&cursor.at) != 0;
  if (!cursor.read) NoteReadable(run, false);
  return cursor;
}

bool PushedIntoCorner(const RunState& run, const CursorRead& cursor) {
  if (!cursor.read || !NearAnyCorner(cursor.at)) return false;
  return !(run.CursorPut && cursor.at == run.CursorLandedAt);
}

// What every input asks first, in this order: the user's corner, a screen that has stayed
// unreadable, the game window where the run last saw it.
bool PassesRunChecks(MainForm& main, const CursorRead& cursor) {
  RunState& run = main.Run();
  if (PushedIntoCorner(run, cursor)) {
    main.StopOrveling(StopNotice);
    return false;
  }
  if (UnreadableTooLong(run)) {
    main.StopOrveling(ScreenUnreadableNotice);
    return false;
  }
  return FollowGame(main);
}

// The game, or another window of its process (a dialog of the client), lies at the point: a
// cursor move or a click there reaches the game. One of ours there does not: the click would
// land in it.
bool GameLiesAt(const RunState& run, ScreenPoint point) {
  if (run.GameWindow == 0) return true;  // no window bound: nothing to compare with
  const TopLevelAt top = TopLevelWindowAt(point);
  if (top.window == run.GameWindow) return true;
  return top.processId != 0 && top.processId == run.GameProcessId;
}

// A key goes to the window with the keyboard: the game, one of ours, or none are safe.
bool KeyboardIsSafe(const RunState& run) {
  if (run.GameWindow == 0) return true;
  const Hwnd focused = GetForegroundWindow();
  if (focused == 0 || focused == run.GameWindow || focused == GetDesktopWindow()) return true;
  const std::uint32_t process = ProcessOf(focused);
  return process != 0 && (process == run.GameProcessId || process == GetCurrentProcessId());
}

// The cursor sent to a point; where it landed is read back (a point beyond a monitor's edge
// ends on the edge), else taken to be the nearest point of a monitor.
void PutCursor(RunState& run, ScreenPoint point) {
  SetCursorPos(point.x, point.y);
  CursorRead landed = ReadCursor(run);
  run.CursorAimedAt = point;
  run.CursorLandedAt = landed.read ? landed.at : OnNearestMonitor(MonitorRects(), point);
  run.CursorPut = true;
  run.CursorLeftBehind = false;
}

bool StopCovered(MainForm& main) {
  main.StopOrveling(GameCoveredNotice);
  return false;
}

}  // namespace

bool CursorPushedIntoCorner(RunState& run) { return PushedIntoCorner(run, ReadCursor(run)); }

void NoteScreenRead(RunState& run, ScreenPoint at, Colorref color) {
  if (color != CLR_INVALID) {
    NoteReadable(run, true);
  } else if (OnAMonitor(at)) {
    NoteReadable(run, false);
  }
}

bool MoveCursor(MainForm& main, const GamePoint& target) {
  if (!PassesRunChecks(main, ReadCursor(main.Run()))) return false;
  RunState& run = main.Run();
  const ScreenPoint point = WhereNow(run, target);
  if (!GameLiesAt(run, point)) return StopCovered(main);
  PutCursor(run, point);
  return true;
}

bool MaySendClick(MainForm& main) {
  const CursorRead cursor = ReadCursor(main.Run());
  if (!PassesRunChecks(main, cursor)) return false;
  RunState& run = main.Run();
  ScreenPoint clickAt = cursor.read ? cursor.at : run.CursorLandedAt;
  if (run.CursorLeftBehind) {
    // The game window moved since the cursor was put: the target moved with it.
    if (!GameLiesAt(run, run.CursorAimedAt)) return StopCovered(main);
    PutCursor(run, run.CursorAimedAt);
    clickAt = run.CursorLandedAt;
  }
  if (!GameLiesAt(run, clickAt)) return StopCovered(main);
  return true;
}

bool MaySendKey(MainForm& main) {
  if (!PassesRunChecks(main, ReadCursor(main.Run()))) return false;
  if (!KeyboardIsSafe(main.Run())) {
    main.StopOrveling(KeyboardTakenNotice);
    return false;
  }
  return true;
}

}  // namespace orv
