#include "engine/main_form.h"

#include "engine/waits.h"
#include "ui/main_design.h"

namespace orv {

MainForm::MainForm(const forms::FormDesign& design)
    : forms::Form(design),
      MainTimer1(*this, MiningTimerName, MiningDesignIntervalMs, [this] { MiningTick(); }),
      MainTimer2(*this, DropTimerName, DropIntervalMs, [this] { DropTick(); }),
      Subtimer1(*this, RockSampleTimerName, HomePollIntervalMs, [this] { SampleRockOnHome(); }),
      Subtimer2(*this, InventorySampleTimerName, HomePollIntervalMs, [this] {
        SampleInventoryOnHome();
      }) {}

MainForm::~MainForm() = default;

Phase MainForm::CurrentPhase() const {
  // In the normal flow at most one timer is enabled; when Start ran during a run two are,
  // and the calibration step it began is what the user is now doing.
  if (Subtimer1.Enabled()) return Phase::AwaitRockSample;
  if (Subtimer2.Enabled()) return Phase::AwaitInventorySample;
  if (MainTimer1.Enabled()) return Phase::Mining;
  if (MainTimer2.Enabled()) return Phase::Dropping;
  return Phase::Idle;
}

void MainForm::ControlClick(const forms::Control& control) {
  if (control.Is(StartButton)) {
    StartRun();
  } else if (control.Is(HelpButton)) {
    OpenHelp();
  }
}

}  // namespace orv
