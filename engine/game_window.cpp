#include "engine/game_window.h"

#include "engine/main_form.h"
#include "platform/windows_api.h"
#include "ui/main_messages.h"

namespace orv {
namespace {

// The desktop itself: its own window, the shell's window that shows it, or another window of
// the shell's process (its taskbar, say). Nothing of the game lies there.
bool IsTheDesktop(const TopLevelAt& top) {
  const Hwnd desktop = GetDesktopWindow();
  if (desktop != 0 && top.window == desktop) return true;
  const Hwnd shell = GetShellWindow();
  if (shell == 0) return false;
  return top.window == shell || (top.processId != 0 && top.processId == ProcessOf(shell));
}

bool SameSize(const PixelRect& a, const PixelRect& b) {
  return a.Width() == b.Width() && a.Height() == b.Height();
}

// Every point the run holds moves with the window; the search's copies of the screen show the
// window where it was, and the cursor, if the engine put it on the game, is now beside its
// target.
void FollowBy(MainForm& main, std::int32_t dx, std::int32_t dy) {
  RunState& run = main.Run();
  run.RockPt = {run.RockPt.x + dx, run.RockPt.y + dy};
  run.InvPt = {run.InvPt.x + dx, run.InvPt.y + dy};
  run.FullCheckX += dx;
  run.FullCheckY += dy;
  run.GameShift = {run.GameShift.x + dx, run.GameShift.y + dy};
  run.GameClient = Offset(run.GameClient, dx, dy);
  if (run.CursorPut) {
    run.CursorAimedAt = {run.CursorAimedAt.x + dx, run.CursorAimedAt.y + dy};
    run.CursorLeftBehind = true;
  }
  main.SearchCopy().ScreenChanged();
}

}  // namespace

GamePoint HoldGamePoint(const RunState& run, ScreenPoint at) { return {at, run.GameShift}; }

ScreenPoint WhereNow(const RunState& run, const GamePoint& point) {
  return {
      point.at.x + run.GameShift.x - point.shiftThen.x,
      point.at.y + run.GameShift.y - point.shiftThen.y};
}

GamePoint Moved(const GamePoint& point, std::int32_t dx, std::int32_t dy) {
  return {{point.at.x + dx, point.at.y + dy}, point.shiftThen};
}

std::uint32_t ProcessOf(Hwnd window) {
  std::uint32_t processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

TopLevelAt TopLevelWindowAt(ScreenPoint point) {
  const Hwnd window = GetAncestor(WindowFromPoint(point), GA_ROOT);
  return {window, window != 0 ? ProcessOf(window) : 0};
}

GameAtPoint FindGameAt(ScreenPoint point) {
  const TopLevelAt top = TopLevelWindowAt(point);
  if (top.window == 0 || IsTheDesktop(top)) return {};
  if (top.processId != 0 && top.processId == GetCurrentProcessId()) return {};
  PixelRect client;
  if (GetClientRectOnScreen(top.window, &client) == 0) return {};
  return {top.window, top.processId, client};
}

bool FollowGame(MainForm& main) {
  RunState& run = main.Run();
  if (run.GameWindow == 0) return true;  // no window bound: nothing to follow
  if (IsWindow(run.GameWindow) == 0) {
    main.StopOrveling(GameGoneNotice);
    return false;
  }
  // Asked before its rectangle: a minimised window keeps no inside on the screen.
  if (IsIconic(run.GameWindow) != 0) {
    main.StopOrveling(GameMinimisedNotice);
    return false;
  }
  PixelRect client;
  if (GetClientRectOnScreen(run.GameWindow, &client) == 0) {
    main.StopOrveling(GameGoneNotice);
    return false;
  }
  // Maximised, full screen or dragged to another size: the game lays out its panels anew, so
  // no calibrated offset holds any more.
  if (!SameSize(client, run.GameClient)) {
    main.StopOrveling(GameResizedNotice);
    return false;
  }
  const std::int32_t dx = client.left - run.GameClient.left;
  const std::int32_t dy = client.top - run.GameClient.top;
  if (dx != 0 || dy != 0) FollowBy(main, dx, dy);
  return true;
}

}  // namespace orv
