#include "engine/main_form.h"

#include "engine/main_mod.h"

namespace orv {

// Intervals the timers have when main loads; Start replaces MainTimer1's before every run.
constexpr std::uint32_t MainTimer1DesignIntervalMs = 333;
constexpr std::uint32_t MainTimer2IntervalMs = 500;
constexpr std::uint32_t SubtimerIntervalMs = 100;

MainForm::MainForm(const forms::FormDesign& design)
    : forms::Form(design),
      MainTimer1(*this, "MainTimer1", MainTimer1DesignIntervalMs, [this] { MainTimer1_Timer(); }),
      MainTimer2(*this, "MainTimer2", MainTimer2IntervalMs, [this] { MainTimer2_Timer(); }),
      Subtimer1(*this, "Subtimer1", SubtimerIntervalMs, [this] { Subtimer1_Timer(); }),
      Subtimer2(*this, "Subtimer2", SubtimerIntervalMs, [this] { Subtimer2_Timer(); }) {
  MainMod::Main = this;
}

MainForm::~MainForm() {
  if (MainMod::Main == this) MainMod::Main = nullptr;
}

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
  if (control.Is("Command1")) {
    Command1_Click();
  } else if (control.Is("Command2")) {
    Command2_Click();
  }
}

}  // namespace orv
