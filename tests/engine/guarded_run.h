// The ground of the tests of the two stops that need no key (the fail-safe corner and the game
// gone): the program in front of a still picture of the game, whose window (with a canvas child,
// as a game client has) fills the screen and was remembered at step two; the handlers to run;
// the moments inside each where the user can act (every yield, box and blocking wait of a clean
// run); and the check that once the notice is up nothing more is sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calibrated_run.h"
#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/search_probes.h"
#include "mining_scene.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "sim_timeline.h"
#include "ui/main_design.h"
#include "user_moments.h"

namespace orv::testing {

constexpr std::uint64_t HandlerStartMs = 1000;
constexpr std::uint32_t NeverDueMs = 1'000'000'000;
constexpr std::uint32_t GuardYieldUs = 1000;  // each yield takes 1 ms: the user can act in any
constexpr std::uint32_t GuardBoxAnswerMs = 1000;
constexpr std::uint64_t WatchedAfterMs = 30'000;
constexpr std::uint32_t OtherProcessId = 0x0C00;
constexpr PixelRect WholeScreen{0, 0, 1024, 768};

inline ScreenPoint Shifted(ScreenPoint from, PixelOffset by) {
  return {from.x + by.dx, from.y + by.dy};
}

struct GuardedWorld {
  sim::SimDesktop sim;
  MiningScene scene;
  std::unique_ptr<MainForm> main;
  Hwnd window = 0;
  Hwnd game = 0;
  Hwnd gameCanvas = 0;

  // On a screen of 1024 x 768 unless given another size; the game fills it.
  explicit GuardedWorld(bool logYields, PixelRect screen = WholeScreen)
      : sim(screen.Width(), screen.Height()) {
    SetPlatform(&sim, &sim);
    main = std::make_unique<MainForm>(MainDesign());
    main->Show();
    window = main->hWnd();
    game = sim.UserOpenWindow(GameProcessId, screen);
    gameCanvas = sim.UserOpenChildWindow(game, screen);
    Calibrate(*main, CalibratedOnTheGame());
    sim.Screen().Fill(screen, Ground);
    sim.SetScene(&scene);
    sim.AnswerMessageBoxes(IDOK, GuardBoxAnswerMs);
    sim.SetCosts({.doEventsUs = GuardYieldUs});
    sim.SetLogOptions({.yields = logYields});
  }
  // Both steps sampled on the game: the rock at its centre, the buckle on the game's canvas.
  Calibration CalibratedOnTheGame() const {
    return {
        .rock = RockCentre,
        .rockColor = Rock,
        .buckle = InventoryIcon,
        .emptyColor = Ground,
        .pickaxes = 4,
        .game = game,
        .gameProcessId = GameProcessId};
  }
  ~GuardedWorld() {
    sim.SetScene(nullptr);
    main.reset();
    SetPlatform(nullptr, nullptr);
  }
  void PaintRock(ScreenPoint at) { sim.Screen().Set(at.x, at.y, Rock); }
  // Runs a handler as its timer would, with the timer enabled but never due again.
  void RunTimerHandler(forms::Timer& timer, void (MainForm::*handler)()) {
    sim.RunUntil(HandlerStartMs);
    timer.SetInterval(NeverDueMs);
    timer.SetEnabled(true);
    sim.ClearLog();
    ((*main).*handler)();
  }
  // A calibration step polling from HandlerStartMs, HOME pressed 50 ms later.
  void PollCalibrationStep(forms::Timer& step) {
    sim.RunUntil(HandlerStartMs);
    main->SetWindowState(forms::WindowState::Minimized);
    sim.ClearLog();
    step.SetEnabled(true);
    sim.At(HandlerStartMs + 50, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  }
};

constexpr std::uint64_t NeverUs = std::numeric_limits<std::uint64_t>::max();
// Step two polls from HandlerStartMs and samples at its first poll after HOME.
constexpr std::uint64_t StepTwoSampleUs = (HandlerStartMs + 100) * 1000;

struct GuardedScenario {
  const char* name;
  std::function<void(GuardedWorld&)> run;  // sets up and starts the handler; the loop runs on
  // From when on the engine knows the game window: at once for a run in progress, from its
  // sample in step two, never in step one.
  std::uint64_t gameKnownFromUs = 0;
};
inline void PrintTo(const GuardedScenario& s, std::ostream* os) { *os << s.name; }

// Every phase in which the engine sends input or waits for the user, one handler each.
inline const std::vector<GuardedScenario>& GuardedScenarios() {
  static const std::vector<GuardedScenario> scenarios = {
      {"direct_hit",
       [](GuardedWorld& w) {
         w.PaintRock(Shifted(RockCentre, SearchProbes()[3]));
         w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
       }},
      {"scanned_hit",
       [](GuardedWorld& w) {
         w.PaintRock(Shifted(RockCentre, SearchProbes()[0]));
         w.scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{20}; };
         w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
       }},
      {"short_fruitless_search",
       [](GuardedWorld& w) {
         // Yields cost nothing here, so that the whole search is one moment; the moments of
         // its turn and inventory click follow.
         w.sim.SetCosts({});
         w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
       }},
      {"hand_over",
       [](GuardedWorld& w) {
         PaintFullCheckPoint(w.sim.Screen(), *w.main, OreInLastSlot);
         w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
       }},
      {"drop_tick",
       [](GuardedWorld& w) {
         PaintFullCheckPoint(w.sim.Screen(), *w.main, OreInLastSlot);
         SetDropSlot(*w.main, 4);
         w.RunTimerHandler(w.main->MainTimer2, &MainForm::DropTick);
       }},
      {"calibration_step_one",
       [](GuardedWorld& w) {
         w.sim.Screen().Set(300, 200, Rock);
         w.sim.UserMoveCursor(300, 200);
         w.PollCalibrationStep(w.main->Subtimer1);
       },
       NeverUs},
      {"calibration_step_two_then_mining",
       [](GuardedWorld& w) {
         // Mining follows the sample a second later, around a rock next to the last one.
         w.PaintRock(Shifted(RockCentre, SearchProbes()[3]));
         w.sim.UserMoveCursor(InventoryIcon.x, InventoryIcon.y);
         w.main->MainTimer1.SetInterval(1000);
         w.PollCalibrationStep(w.main->Subtimer2);
       },
       StepTwoSampleUs},
  };
  return scenarios;
}

// Runs the scenario to its end as it goes without the user and lists a moment inside every
// yield, message box and blocking wait, and one while a calibration step polls; of several at
// one virtual time, the first. Both stops are seen at the engine's next input or a calibration
// step's next poll, so a moment after the last input of a run that ends polling nothing is
// left out.
inline std::vector<UserMoment> MomentsOfACleanRun(const GuardedScenario& scenario) {
  GuardedWorld w(true);
  scenario.run(w);
  w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
  const bool stillPolling = w.main->Subtimer1.Enabled() || w.main->Subtimer2.Enabled();
  std::uint64_t lastInputUs = 0;
  for (const sim::LogEntry& entry : w.sim.Log()) {
    const std::string name = CallName(entry.call);
    if (name == "SetCursorPos" || name == "mouse_event" || name == "keybd_event")
      lastInputUs = entry.timeUs;
  }
  std::vector<UserMoment> moments{{"before the handler's first poll", HandlerStartMs * 1000 + 10}};
  for (UserMoment& moment : MomentsInTheLog(w.sim, (HandlerStartMs + WatchedAfterMs / 2) * 1000))
    moments.push_back(std::move(moment));
  std::vector<UserMoment> distinct;
  for (const UserMoment& moment : moments) {
    if (!stillPolling && moment.atUs >= lastInputUs) break;
    if (distinct.empty() || distinct.back().atUs != moment.atUs) distinct.push_back(moment);
  }
  return distinct;
}

// The input the game was sent (moves, clicks, keys), for comparing two runs.
inline std::vector<std::string> InputSent(const sim::SimDesktop& sim) {
  return Timeline(sim, {"SetCursorPos", "mouse_event", "keybd_event"});
}

}  // namespace orv::testing
