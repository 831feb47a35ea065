// Calibration: the two HOME-key samples that teach the engine the rock and the inventory, and
// SetTopmost, which lifts the main window into the topmost band (or out of it) in place.
#include <cstdint>

#include "engine/game_window.h"
#include "engine/input_guard.h"
#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/run_state.h"
#include "engine/screen_copy.h"
#include "engine/waits.h"
#include "forms/numbers.h"
#include "forms/runtime.h"
#include "platform/windows_api.h"
#include "ui/main_messages.h"

namespace orv {
namespace {

// The key the user presses over the thing to sample, in both steps.
constexpr int CalibrationKey = VK_HOME;

// Down now, or pressed since the previous query: either bit makes the 16-bit result non-zero,
// so a quick tap between two polls still counts.
bool CalibrationKeyPressed() { return GetAsyncKeyState(CalibrationKey) != 0; }

// One pixel of the whole screen, read through a device context of its own that is given back
// at once: the full-check point as InventoryFull reads it (GetPixel), the rock as the search's
// screen copies read it.
Colorref ReadScreenPixelOnce(std::int32_t x, std::int32_t y) {
  const Hdc dc = GetDC(0);
  const Colorref color = GetPixel(dc, x, y);
  ReleaseDC(0, dc);
  return color;
}
Colorref CopyScreenPixelOnce(std::int32_t x, std::int32_t y) {
  const Hdc dc = GetDC(0);
  const Colorref color = CopyOnePixel(dc, x, y);
  ReleaseDC(0, dc);
  return color;
}

// What step one samples: the rock under the cursor. Where the desktop cannot say where the
// cursor is, the point stays the one sampled before (lastPoint).
struct RockSample {
  ScreenPoint point;
  Colorref color = 0;
};

RockSample SampleRockAtCursor(ScreenPoint lastPoint) {
  RockSample sample;
  sample.point = lastPoint;
  GetCursorPos(&sample.point);
  sample.color = CopyScreenPixelOnce(sample.point.x, sample.point.y);
  return sample;
}

// What step two samples: the buckle under the cursor, and the full-check point with its colour
// while the last slot is empty. The buckle stays lastBuckle where the desktop cannot say where
// the cursor is.
struct InventorySample {
  ScreenPoint buckle;
  ScreenPoint fullCheck;
  Colorref emptyColor = 0;
};

InventorySample SampleInventoryAtCursor(ScreenPoint lastBuckle) {
  InventorySample sample;
  sample.buckle = lastBuckle;
  GetCursorPos(&sample.buckle);
  sample.fullCheck = {sample.buckle.x + FullCheckOffset.dx, sample.buckle.y + FullCheckOffset.dy};
  sample.emptyColor = ReadScreenPixelOnce(sample.fullCheck.x, sample.fullCheck.y);
  return sample;
}

// Every input of the run from now on is checked against this window and follows it. Moved
// between the two steps, the window took the rock with it. The run begins: nothing mined yet,
// no option clicked, no drop pass, the cursor not yet put and the screen readable.
void BindGameWindow(RunState& run, const GameAtPoint& game) {
  run.GameWindow = game.window;
  run.GameProcessId = game.processId;
  run.GameClient = game.client;
  run.GameShift = {};
  run.RockPt = {
      run.RockPt.x + game.client.left - run.RockWindowClient.left,
      run.RockPt.y + game.client.top - run.RockWindowClient.top};
  run.CursorPut = false;
  run.CursorLeftBehind = false;
  run.PixelsUnreadable = false;
  run.CursorUnreadable = false;
  run.LastRockMinedMs = GetTickCount();
  run.OptionClicksSinceFull = 0;
  run.PassesEndedFull = 0;
}

}  // namespace

// The box comes up over the restored window, in front of the game, as the Step TWO question
// does; then the window goes back down and the step waits for a new press of HOME.
void MainForm::RefuseSample(forms::Timer& step, const MainMessage& why) {
  const StopWatch stop(*this);
  step.SetEnabled(false);
  SetWindowState(forms::WindowState::Normal);
  SetTopmost(true);
  ShowMessage(this, why);
  if (stop.StopRan()) return;  // stopped while the box was open: the step is over
  SetTopmost(false);
  SetWindowState(forms::WindowState::Minimized);
  ForgetEarlierHomePresses();
  step.SetEnabled(true);
}

// One query with its answer thrown away, just before a step's timer is enabled: it clears the
// pressed-since-last-query bit, so a press made before the step began does not sample in it.
void MainForm::ForgetEarlierHomePresses() { (void)GetAsyncKeyState(CalibrationKey); }

// Step one: the rock's point and colour. The fail-safe corner works while the user points, as
// it does before every input of a run.
void MainForm::SampleRockOnHome() {
  if (CursorPushedIntoCorner(run_)) {
    StopOrveling(StopNotice);
    return;
  }
  if (!CalibrationKeyPressed()) return;
  const StopWatch stop(*this);

  const RockSample rock = SampleRockAtCursor(run_.RockPt);
  // The rock must lie on a window of the game: over the bare desktop or a window of ours the
  // run would click into the desktop, or into itself.
  const GameAtPoint game = FindGameAt(rock.point);
  if (game.window == 0) {
    RefuseSample(Subtimer1, NoGameUnderRockMessage);
    return;
  }
  run_.RockPt = rock.point;
  run_.RockColor = rock.color;
  run_.RockWindow = game.window;
  run_.RockWindowClient = game.client;
  forms::DoEvents();
  if (stop.StopRan()) return;  // the stop has brought the window back; the sample stays
  Subtimer1.SetEnabled(false);

  SetWindowState(forms::WindowState::Normal);
  SetTopmost(true);
  Sleep(RaisePauseMs);
  const int answer = ShowMessage(this, StepTwoQuestion);
  if (stop.StopRan()) return;  // stopped while the question was open: its answer starts nothing
  if (answer != IDOK) {
    // Back to the window: it stays restored and on top, the new rock sample stays, and the
    // next Start begins again here.
    return;
  }
  SetTopmost(false);
  SetWindowState(forms::WindowState::Minimized);
  ForgetEarlierHomePresses();
  Subtimer2.SetEnabled(true);
}

// Step two: the inventory icon, the full-check point and its empty colour, and the screen
// context that mining reads through, and the game window the buckle lies on; then mining starts.
void MainForm::SampleInventoryOnHome() {
  if (CursorPushedIntoCorner(run_)) {
    StopOrveling(StopNotice);
    return;
  }
  if (!CalibrationKeyPressed()) return;
  const StopWatch stop(*this);

  const InventorySample inventory = SampleInventoryAtCursor(run_.InvPt);
  // The buckle must lie on the window the rock lay on: the run is bound to that one window.
  const GameAtPoint game = FindGameAt(inventory.buckle);
  if (game.window == 0) {
    RefuseSample(Subtimer2, NoGameUnderBuckleMessage);
    return;
  }
  if (game.window != run_.RockWindow) {
    RefuseSample(Subtimer2, BuckleOnAnotherWindowMessage);
    return;
  }
  run_.InvPt = inventory.buckle;
  run_.FullCheckX = inventory.fullCheck.x;
  run_.FullCheckY = inventory.fullCheck.y;
  run_.EmptyColor = inventory.emptyColor;
  BindGameWindow(run_, game);

  // The context being replaced is never read again; giving it back keeps a long session,
  // calibrated many times, from piling up screen contexts.
  const Hdc replaced = run_.ScreenDC;
  run_.ScreenDC = GetDC(0);
  if (replaced != 0) ReleaseDC(0, replaced);

  forms::DoEvents();
  if (stop.StopRan()) return;  // stopped: mining does not start
  Subtimer2.SetEnabled(false);
  MainTimer1.SetEnabled(true);
}

// The window's own outer rectangle, converted from twips to pixels, goes with the z-order
// change, so the window keeps its place and size. Both callers restore the window first.
void MainForm::SetTopmost(bool on) {
  const Hwnd handle = hWnd();
  const float twipsPerPixelX = forms::TwipsPerPixelX();
  const float twipsPerPixelY = forms::TwipsPerPixelY();
  const std::int32_t x = forms::CLng(Left() / twipsPerPixelX);
  const std::int32_t y = forms::CLng(Top() / twipsPerPixelY);
  const std::int32_t cx = forms::CLng(Width() / twipsPerPixelX);
  const std::int32_t cy = forms::CLng(Height() / twipsPerPixelY);
  SetWindowPos(handle, on ? HWND_TOPMOST : HWND_NOTOPMOST, x, y, cx, cy, 0);
}

}  // namespace orv
