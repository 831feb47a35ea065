// The main window `main`, engine side: its four timers, the handlers of its events, and the
// procedures the handlers share. Its design (controls, layout) and its messages come from ui/;
// every handler is the engine's: the Start and HELP! buttons' in start_button.cpp.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/run_state.h"
#include "engine/screen_copy.h"
#include "forms/form.h"
#include "forms/timer.h"
#include "platform/design.h"

namespace orv {

struct MainMessage;

class MainForm : public forms::Form {
 public:
  explicit MainForm(const forms::FormDesign& design);
  ~MainForm() override;

  // The engine's phase, read out of the four timers.
  Phase CurrentPhase() const;

  // What this window's runs have sampled and where the current one stands.
  RunState& Run() { return run_; }
  const RunState& Run() const { return run_; }

  // --- procedures of main --------------------------------------------------------------
  // Each input asks the input guard first (engine/input_guard.h); false: nothing was sent,
  // because the fail-safe corner or the game's window stopped the run, and the caller ends.
  bool LeftClick();
  bool RightClick();
  bool Spin(double milliseconds);  // holds the Left arrow; negative waits 0, fractions round
  bool ClickINV();
  bool InventoryFull();  // the last inventory slot is occupied
  void SetTopmost(bool on);
  void ForgetEarlierHomePresses();  // just before a calibration step's timer is enabled

  // The end of a run, whatever phase is active: all four timers off, then the window back in
  // front with the notice that says why (CTRL+S and the fail-safe corner: StopNotice).
  void StopOrveling(const MainMessage& notice);

  // Seen by a handler that must not act after the user stopped the tool: constructed when the
  // handler begins, asked after every yield and every message box. A stop that ran meanwhile
  // (nested in a yield or a box) has changed the window's count of stops.
  class StopWatch {
   public:
    explicit StopWatch(const MainForm& main) : main_(main), stopsAtStart_(main.stopCount_) {}
    bool StopRan() const { return main_.stopCount_ != stopsAtStart_; }

   private:
    const MainForm& main_;
    std::uint32_t stopsAtStart_;
  };

  // --- event handlers --------------------------------------------------------------------
  void MiningTick();             // MainTimer1
  void DropTick();               // MainTimer2
  void SampleRockOnHome();       // Subtimer1: calibration step one
  void SampleInventoryOnHome();  // Subtimer2: calibration step two
  void StartRun();               // Start
  void OpenHelp();               // HELP!

  // The rock search's copies of the screen, kept from one tick to the next; ticks of
  // MainTimer1 never nest, so one serves every tick.
  ScreenCopy& SearchCopy() { return searchCopy_; }

  // Shows the help window; set by the program's start-up (the engine knows no other window).
  std::function<void()> ShowHelp;

  forms::Timer MainTimer1;
  forms::Timer MainTimer2;
  forms::Timer Subtimer1;
  forms::Timer Subtimer2;

 protected:
  void Form_Load() override;
  void Form_Unload(int& cancel) override;
  void ControlClick(const forms::Control& control) override;
  // The stop hot key (CTRL+S, watched or pressed from outside): StopOrveling(StopNotice).
  void HotKey(int id) override;

 private:
  // A calibration step's sample that lies on no game window: the box says so over the window,
  // and the step waits for HOME again (timer back on), unless a stop ran meanwhile.
  void RefuseSample(forms::Timer& step, const MainMessage& why);

  RunState run_;
  ScreenCopy searchCopy_;
  // How many stop notices are open: a stop inside a notice leaves it open and shows its own over
  // it; only the boxes before the first notice are closed, by the first stop.
  int openStopNotices_ = 0;
  // How many stops have run: the stop adds one as it begins (StopWatch).
  std::uint32_t stopCount_ = 0;
};

}  // namespace orv
