// The fail-safe corner: the user pushes the mouse into a corner of the screen and the run stops
// as CTRL+S stops it, in every phase and at every moment a handler lets the user act, with
// nothing sent after the notice. A target of the engine's own near a corner stops nothing: the
// engine put the cursor there itself.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "guarded_run.h"

namespace orv::testing {
namespace {

constexpr std::string_view StopText = "Orveling stopped.";

// The four corners of the 1024 x 768 screen, the last pixel of each side included.
constexpr std::array<ScreenPoint, 4> Corners{{{0, 0}, {1023, 0}, {0, 767}, {1023, 767}}};

class FailSafeCornerTest : public ::testing::TestWithParam<GuardedScenario> {};

TEST_P(FailSafeCornerTest, PushedIntoEachCornerAtEveryMomentStopsWithNothingSentAfter) {
  const std::vector<UserMoment> moments = MomentsOfACleanRun(GetParam());
  ASSERT_GT(moments.size(), 1u);
  for (const ScreenPoint corner : Corners) {
    for (const UserMoment& moment : moments) {
      SCOPED_TRACE(
          std::string(GetParam().name) + ", mouse pushed to " + std::to_string(corner.x) + ", " +
          std::to_string(corner.y) + " " + moment.where);
      GuardedWorld w(false);
      w.sim.AtUs(
          moment.atUs, [corner](sim::SimDesktop& s) { s.UserMoveCursor(corner.x, corner.y); },
          "into the corner");
      GetParam().run(w);
      w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
      ExpectStoppedWithNothingAfter(w.sim, *w.main, StopText);
      if (::testing::Test::HasFailure()) return;  // one failing moment tells the story
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, FailSafeCornerTest, ::testing::ValuesIn(GuardedScenarios()),
    [](const auto& info) { return std::string(info.param.name); });

// Where the cursor counts as in a corner: within 2 px of one, either way. Step one polls every
// 100 ms; the user leaves the mouse at the point and never presses HOME.
TEST(FailSafeCornerReachTest, CountsWithinTwoPixelsOfACornerOnly) {
  struct Case {
    ScreenPoint cursor;
    bool stops;
  };
  const Case cases[] = {
      {{0, 0}, true},       {{2, 2}, true},       {{1021, 0}, true},    {{1023, 765}, true},
      {{0, 767}, true},     {{2, 765}, true},     {{1021, 765}, true},  {{3, 0}, false},
      {{0, 3}, false},      {{1020, 767}, false}, {{1023, 764}, false}, {{512, 0}, false},
      {{1023, 384}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cursor.x) + ", " + std::to_string(c.cursor.y));
    GuardedWorld w(false);
    w.sim.SetCosts({});
    w.main->SetWindowState(forms::WindowState::Minimized);
    w.main->Subtimer1.SetEnabled(true);
    w.sim.At(50, [c](sim::SimDesktop& s) { s.UserMoveCursor(c.cursor.x, c.cursor.y); });
    w.sim.RunUntil(1000);
    EXPECT_EQ(w.sim.MessageBoxes().size(), c.stops ? 1u : 0u);
    EXPECT_EQ(w.main->Subtimer1.Enabled(), !c.stops);
    if (c.stops) {
      EXPECT_EQ(w.sim.MessageBoxes()[0].text, StopText);
      // Found at the first poll after the push.
      EXPECT_EQ(w.sim.MessageBoxes()[0].openedUs, 100'000u);
    }
  }
}

// A rock right by a corner: the engine moves the cursor onto it and right-clicks it there, and
// the inventory icon by the opposite corner is clicked the same way; the run goes on.
TEST(FailSafeCornerTargetsTest, TheEnginesOwnTargetsByACornerStopNothing) {
  struct Case {
    ScreenPoint rockPt;  // the first probe, one pixel to the right, is the rock
    ScreenPoint inventoryIcon;
  };
  const Case cases[] = {
      {{0, 1}, {1022, 766}},
      {{1021, 0}, {1, 766}},
      {{0, 766}, {1022, 1}},
      {{1021, 767}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rockPt.x) + ", " + std::to_string(c.rockPt.y));
    GuardedWorld w(false);
    Calibration calibration = w.CalibratedOnTheGame();
    calibration.rock = c.rockPt;
    calibration.buckle = c.inventoryIcon;
    Calibrate(*w.main, calibration);
    // The full-check point off the screen reads CLR_INVALID, never the empty colour of the
    // ground: the inventory stays "not full" only if the empty colour is that too.
    if (w.main->InventoryFull()) {
      calibration.emptyColor = CLR_INVALID;
      Calibrate(*w.main, calibration);
    }
    const ScreenPoint rock = Shifted(c.rockPt, SearchProbes()[0]);
    w.PaintRock(rock);
    w.scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{0, 20, -20}; };
    w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
    w.sim.RunUntil(HandlerStartMs + 5000);

    EXPECT_TRUE(w.sim.MessageBoxes().empty()) << w.sim.LogText();
    const std::vector<ScreenPoint> right = w.scene.PressesOf(sim::MouseButton::Right);
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(right.front(), rock);
    const std::vector<ScreenPoint> left = w.scene.PressesOf(sim::MouseButton::Left);
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back(), c.inventoryIcon);
    EXPECT_TRUE(w.main->MainTimer1.Enabled());
  }
}

}  // namespace
}  // namespace orv::testing
