// The main window's two buttons: Start checks the two numbers and begins calibration step one;
// HELP! opens the guide.
#include <cstdint>

#include "engine/main_form.h"
#include "forms/numbers.h"
#include "forms/runtime.h"
#include "ui/main_design.h"
#include "ui/main_messages.h"
#include "ui/start_validation.h"

namespace orv {

void MainForm::StartRun() {
  const StopWatch stop(*this);
  const StartNumbers typed = ValidateStart(Ctl(PickaxesBox).Text(), Ctl(ClicksPerSecondBox).Text());
  if (typed.failure != StartFailure::None) {
    // The box keeps what the user typed; no timer, interval or window state changes.
    const StartRejection& rejection = RejectionFor(typed.failure);
    ShowMessage(this, rejection.message);
    if (stop.StopRan()) return;  // the stop has given the window the focus
    Ctl(rejection.focusBox).SetFocus();
    return;
  }

  // Calibration step two enables MainTimer1; Start only paces it. The accepted pickaxe count
  // stands for the run in case the box no longer holds a count when the inventory fills.
  run_.PickaxeCount = forms::CInt(typed.pickaxes);
  MainTimer1.SetInterval(static_cast<std::uint32_t>(MiningIntervalMs(typed.clicksPerSecond)));
  ShowMessage(this, StepOneInstructions);
  if (stop.StopRan()) return;  // stopped while the instructions were open: no calibration
  SetWindowState(forms::WindowState::Minimized);
  ForgetEarlierHomePresses();
  // Whatever timer a run in progress has enabled stays enabled beside this one.
  Subtimer1.SetEnabled(true);
}

void MainForm::OpenHelp() {
  if (ShowHelp) ShowHelp();
}

}  // namespace orv
