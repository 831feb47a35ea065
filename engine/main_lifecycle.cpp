// The main window's lifetime: what its Load acquires (the claim of the running Orveler, the
// screen context, the CTRL+S hot key or, when another program holds it, a watch of the keyboard
// for it, the same hot key offered to the stop switch run from outside) and its Unload gives
// back before the program ends; and the stop that CTRL+S, the fail-safe corner or the game gone
// brings, whatever phase is active.
#include <cstdint>
#include <string_view>

#include "engine/main_form.h"
#include "forms/runtime.h"
#include "platform/windows_api.h"
#include "ui/main_messages.h"

namespace orv {
namespace {

constexpr int StopHotKeyId = 0;
constexpr std::uint32_t StopHotKeyModifiers = MOD_CONTROL;
constexpr std::uint32_t StopHotKeyVk = VK_S;
// What every Orveler that runs claims, so that one started later can tell who holds CTRL+S.
constexpr std::string_view RunningOrvelerClaim = "ORVELER_RUNNING";

// Counts a stop notice as open for as long as it is shown.
class StopNoticeOpen {
 public:
  explicit StopNoticeOpen(int& openNotices) : openNotices_(openNotices) { ++openNotices_; }
  ~StopNoticeOpen() { --openNotices_; }
  StopNoticeOpen(const StopNoticeOpen&) = delete;
  StopNoticeOpen& operator=(const StopNoticeOpen&) = delete;

 private:
  int& openNotices_;
};

void DisableThePhaseTimers(MainForm& main) {
  main.MainTimer1.SetEnabled(false);
  main.MainTimer2.SetEnabled(false);
  main.Subtimer1.SetEnabled(false);
  main.Subtimer2.SetEnabled(false);
}

// The warning that says who holds CTRL+S (another program, or another Orveler that runs) and
// whether the key still stops this one (watched) or only the other ways do.
const MainMessage& StopKeyWarning(bool watched, bool heldByAnotherOrveler) {
  if (heldByAnotherOrveler) {
    return watched ? StopKeyTakenByOrvelerWarning : StopKeyLostToOrvelerWarning;
  }
  return watched ? StopKeyTakenWarning : StopKeyLostWarning;
}

}  // namespace

// All four timers off, then the window back in front with the notice. It runs nested wherever
// it is called or the hot key is dispatched (a yield of a tick, an open message box, even its
// own notice, an input the guard held back); the handler it interrupted sees the stop count
// change and ends there, so nothing is sent once the notice is up. A box that was open (Step ONE,
// Step TWO, a rejected Start) is closed first, as if answered with no effect: after a stop its
// answer no longer matters, and the notice is then the only box, over the window it gives back.
void MainForm::StopOrveling(const MainMessage& notice) {
  ++stopCount_;
  DisableThePhaseTimers(*this);
  if (openStopNotices_ == 0) forms::CloseMsgBoxes();
  forms::DoEvents();
  // A Start clicked just after CTRL+S, while a tick kept the loop waiting, runs in that yield
  // and begins step one: the stop still leaves every timer off.
  DisableThePhaseTimers(*this);
  SetWindowState(forms::WindowState::Normal);
  SetTopmost(true);
  {
    const StopNoticeOpen open(openStopNotices_);
    ShowMessage(this, notice);
  }
  // Out of the topmost band it stays in front of the normal one, and keeps the activation: a
  // window hidden for a moment would hand it to the next window, the game's, and keys such as
  // Alt+F4 would go there.
  SetTopmost(false);
  SetFocus();
}

void MainForm::Form_Load() {
  const Hwnd window = hWnd();
  run_.ScreenDC = GetDC(0);
  const bool anotherOrvelerRuns = ClaimInstance(RunningOrvelerClaim) == 0;
  const bool stopKeyRegistered =
      RegisterHotKey(window, StopHotKeyId, StopHotKeyModifiers, StopHotKeyVk) != 0;
  // Another program holds CTRL+S: the key is watched instead, so that it still stops a run
  // (through the same hot-key event) while it goes on to that program too.
  const bool stopKeyWatched =
      !stopKeyRegistered &&
      WatchHotKey(window, StopHotKeyId, StopHotKeyModifiers, StopHotKeyVk) != 0;
  // The stop switch (`orveler --stop`, `Orveler.exe /stop`) presses the same hot key from
  // outside, whoever holds CTRL+S and whichever window has the keyboard: its stop comes as the
  // key's does, to HotKey below.
  AcceptHotKeyCommand(window, StopHotKeyId, StopHotKeyModifiers, StopHotKeyVk);
  // Shown once, and saying who holds CTRL+S and how a run can be stopped here.
  if (!stopKeyRegistered) ShowMessage(this, StopKeyWarning(stopKeyWatched, anotherOrvelerRuns));
}

// The window always closes (cancel stays 0), and closing it ends the program in any phase.
// No key can be left held here: the only key the engine presses is the Left arrow, inside
// Spin, which never yields, so no Unload can run between its press and its release.
void MainForm::Form_Unload(int& cancel) {
  (void)cancel;
  const Hwnd window = hWnd();
  UnregisterHotKey(window, StopHotKeyId);
  UnwatchHotKey(window, StopHotKeyId);  // nothing is left watching the keyboard
  RefuseHotKeyCommand(window, StopHotKeyId);
  ReleaseDC(0, run_.ScreenDC);
  run_.ScreenDC = 0;
  forms::End();
}

// Each press, wherever it is dispatched: the loop, a yield of a tick, an open box, even the
// notice of an earlier stop.
void MainForm::HotKey(int id) {
  if (id == StopHotKeyId) StopOrveling(StopNotice);
}
}  // namespace orv
