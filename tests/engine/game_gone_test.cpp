// The game gone: when the game's window closes, is minimised or changes size, or another
// window (another program's, or one of ours such as the help window) comes over the inventory
// icon's buckle, the run stops with a notice that says why, in every phase and at every moment
// a handler lets the user act, and nothing is sent after the notice. The game's own windows
// over the buckle stop nothing; step two remembers the top-level window of the game, not the
// child under the buckle, and refuses a buckle on a window of ours.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "guarded_run.h"
#include "ui/help_design.h"

namespace orv::testing {
namespace {

constexpr std::string_view GoneText = "Orveling stopped: the game window is gone.";
constexpr std::string_view CoveredText = "Orveling stopped: another window covers the game.";
constexpr std::string_view MinimisedText = "Orveling stopped: the game window was minimised.";
constexpr std::string_view ResizedText = "Orveling stopped: the game window changed size.";
constexpr std::string_view NoticeTitle = "Tessik's orveler";

// A browser window opened over the right half of the screen, the buckle included.
constexpr PixelRect OverTheBuckle{600, 0, 1024, 768};
static_assert(InventoryIcon.x >= OverTheBuckle.left && InventoryIcon.y < OverTheBuckle.bottom);
// A window clear of the rock, its menu, the buckle and the slots.
constexpr PixelRect AwayFromTheTargets{0, 0, 150, 300};
static_assert(InventoryIcon.x >= AwayFromTheTargets.right);
static_assert(RockCentre.x - SearchMaxRadiusPx >= AwayFromTheTargets.right);

struct WhatHappens {
  const char* name;
  std::function<void(sim::SimDesktop&, Hwnd game)> act;
  std::string_view notice;
};

const WhatHappens GameGoesAway[] = {
    {"game_closed", [](sim::SimDesktop& s, Hwnd game) { s.UserCloseWindow(game); }, GoneText},
    {"another_program_opens_over_the_buckle",
     [](sim::SimDesktop& s, Hwnd) { s.UserOpenWindow(OtherProcessId, OverTheBuckle); },
     CoveredText},
    {"the_desktop_shown_over_the_game",
     [](sim::SimDesktop& s, Hwnd) {
       // A window of the shell (the desktop's own, a taskbar menu) is not the game's either.
       s.UserOpenWindow(sim::SimDesktop::ShellProcessId, OverTheBuckle);
     },
     CoveredText},
    {"game_minimised",
     [](sim::SimDesktop& s, Hwnd game) { s.UserMinimiseOtherWindow(game, true); },
     MinimisedText},
    {"game_maximised_to_another_size",
     [](sim::SimDesktop& s, Hwnd game) { s.UserResizeOtherWindow(game, 1024, 700); },
     ResizedText},
};

struct Case {
  GuardedScenario scenario;
  WhatHappens happening;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.scenario.name << "_" << c.happening.name; }

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (const GuardedScenario& scenario : GuardedScenarios()) {
    if (scenario.gameKnownFromUs == NeverUs) continue;  // step one: no game known yet
    for (const WhatHappens& happening : GameGoesAway) cases.push_back({scenario, happening});
  }
  return cases;
}

class GameGoneTest : public ::testing::TestWithParam<Case> {};

TEST_P(GameGoneTest, AtEveryMomentStopsWithItsNoticeAndNothingSentAfter) {
  const Case& c = GetParam();
  const std::vector<UserMoment> moments = MomentsOfACleanRun(c.scenario);
  ASSERT_GT(moments.size(), 1u);
  for (const UserMoment& moment : moments) {
    // Before step two's sample, whatever lies under the buckle then becomes the game.
    if (moment.atUs <= c.scenario.gameKnownFromUs) continue;
    SCOPED_TRACE(std::string(c.scenario.name) + ", " + c.happening.name + " " + moment.where);
    GuardedWorld w(false);
    const Hwnd game = w.game;
    const auto act = c.happening.act;
    w.sim.AtUs(
        moment.atUs, [act, game](sim::SimDesktop& s) { act(s, game); }, c.happening.name);
    c.scenario.run(w);
    w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
    ExpectStoppedWithNothingAfter(w.sim, *w.main, c.happening.notice);
    if (::testing::Test::HasFailure()) return;
    const sim::MessageBoxRecord& notice = w.sim.MessageBoxes().back();
    EXPECT_EQ(notice.title, NoticeTitle);
    EXPECT_EQ(notice.style, MB_OK | MB_ICONINFORMATION);
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, GameGoneTest, ::testing::ValuesIn(AllCases()), [](const auto& info) {
      return std::string(info.param.scenario.name) + "_" + info.param.happening.name;
    });

// What a scenario sends with nothing but the game on the screen.
struct CleanRun {
  std::size_t boxes = 0;
  std::vector<std::string> input;
};
CleanRun RunClean(const GuardedScenario& scenario) {
  GuardedWorld clean(false);
  scenario.run(clean);
  clean.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
  return {clean.sim.MessageBoxes().size(), InputSent(clean.sim)};
}

// What may lie over the buckle without stopping anything: the run sends exactly what it sends
// with nothing there.
struct HarmlessWindow {
  const char* name;
  std::function<void(GuardedWorld&)> open;
  // Step two binds the run to the window under the buckle: a dialog of the game there is not
  // the window the rock lay on, and step two refuses it.
  bool harmlessAtStepTwo = true;
};

const HarmlessWindow HarmlessWindows[] = {
    {"a_dialog_of_the_game",
     [](GuardedWorld& w) { w.sim.UserOpenWindow(GameProcessId, OverTheBuckle); }, false},
    {"another_program_away_from_every_target",
     [](GuardedWorld& w) { w.sim.UserOpenWindow(OtherProcessId, AwayFromTheTargets); }},
    {"another_program_behind_the_game",
     [](GuardedWorld& w) {
       w.sim.UserOpenWindow(OtherProcessId, OverTheBuckle);
       w.sim.UserRaiseWindow(w.game);
     }},
    {"the_main_window_restored_beside_the_buckle",
     [](GuardedWorld& w) {
       w.main->SetWindowState(forms::WindowState::Normal);
       w.sim.UserMoveWindow(w.window, 610, 600);
       w.sim.UserRaiseWindow(w.window);
     }},
};

class HarmlessWindowTest : public ::testing::TestWithParam<HarmlessWindow> {};

TEST_P(HarmlessWindowTest, OverOrBesideTheBuckleStopsNothingInAnyPhase) {
  for (const GuardedScenario& scenario : GuardedScenarios()) {
    if (!GetParam().harmlessAtStepTwo && scenario.gameKnownFromUs != 0) continue;
    SCOPED_TRACE(scenario.name);
    const CleanRun clean = RunClean(scenario);

    GuardedWorld w(false);
    const auto open = GetParam().open;
    GuardedWorld* world = &w;
    w.sim.At(HandlerStartMs - 1, [open, world](sim::SimDesktop&) { open(*world); });
    scenario.run(w);
    w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
    EXPECT_EQ(w.sim.MessageBoxes().size(), clean.boxes);
    EXPECT_EQ(InputSent(w.sim), clean.input);
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HarmlessWindowTest, ::testing::ValuesIn(HarmlessWindows),
    [](const auto& info) { return std::string(info.param.name); });

// The help window may stay open through a run, beside the game's targets. Left over the buckle,
// the run's click would land in it: the run stops before it, and the user moves it aside.
TEST(GameGoneHelpWindowTest, TheHelpWindowOverTheBuckleStopsTheRunBeforeItsClick) {
  GuardedWorld w(false);
  forms::Form help(HelpDesign());
  help.Show();
  w.sim.UserMoveWindow(help.hWnd(), InventoryIcon.x - 20, InventoryIcon.y - 20);
  ASSERT_EQ(w.sim.WindowFromPoint(InventoryIcon), help.hWnd());
  GuardedScenarios()[3].run(w);  // the hand-over, which clicks the buckle first
  w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
  ExpectStoppedWithNothingAfter(w.sim, *w.main, CoveredText);
  EXPECT_TRUE(InputSent(w.sim).empty());
}

// Step two remembers the game's top-level window under the buckle (not its canvas child) and
// its process, and mining starts.
TEST(GameGoneStepTwoTest, RemembersTheTopLevelWindowUnderTheBuckleAndItsProcess) {
  GuardedWorld w(false);
  ForgetGameWindow(*w.main);
  ASSERT_EQ(w.sim.WindowFromPoint(InventoryIcon), w.gameCanvas);
  GuardedScenarios()[6].run(w);
  w.sim.RunUntil(HandlerStartMs + 500);
  EXPECT_EQ(w.main->Run().InvPt, InventoryIcon);
  EXPECT_EQ(w.main->Run().GameWindow, w.game);
  EXPECT_EQ(w.main->Run().GameProcessId, GameProcessId);
  EXPECT_TRUE(w.main->MainTimer1.Enabled());
  EXPECT_TRUE(w.sim.MessageBoxes().empty());
}

// HOME over one of our own windows at step two: the buckle was not sampled on the game, and
// mining would click into our window. Step two refuses it with a box and waits for HOME again;
// nothing is sent and no game window is bound.
TEST(GameGoneStepTwoTest, TheBuckleOnAWindowOfOursIsRefusedAndStartsNothing) {
  GuardedWorld w(false);
  ForgetGameWindow(*w.main);
  forms::Form help(HelpDesign());
  help.Show();
  w.sim.UserMoveWindow(help.hWnd(), InventoryIcon.x - 20, InventoryIcon.y - 20);
  GuardedScenarios()[6].run(w);
  w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
  ASSERT_EQ(w.sim.MessageBoxes().size(), 1u);
  EXPECT_EQ(
      w.sim.MessageBoxes()[0].text,
      "Orveler cannot find the game under the buckle: point at the game's inventory and "
      "press\r\nHOME again, or press Start again.");
  EXPECT_TRUE(w.main->Subtimer2.Enabled());
  EXPECT_FALSE(w.main->MainTimer1.Enabled());
  EXPECT_TRUE(InputSent(w.sim).empty());
  EXPECT_EQ(w.main->Run().GameWindow, 0u);
}

}  // namespace
}  // namespace orv::testing
