// Calibration binds the run to one game window: HOME over the bare desktop, over a window of
// Orveler's own, or with the rock and the buckle on two different windows, starts nothing. A
// box says what is wrong, the step waits for HOME again, and a press over the game then goes
// on as usual. And the runs that go nowhere stop with their reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_limits.h"
#include "forms/form.h"
#include "guarded_run.h"
#include "ui/help_design.h"

namespace orv::testing {
namespace {

constexpr std::string_view NoGameUnderRock =
    "Orveler cannot find the game under the rock: point at a rock in the game's window and\r\n"
    "press HOME again, or press Start again.";
constexpr std::string_view NoGameUnderBuckle =
    "Orveler cannot find the game under the buckle: point at the game's inventory and press\r\n"
    "HOME again, or press Start again.";
constexpr std::string_view BuckleElsewhere =
    "The buckle lies on another window than the rock: point at the inventory of the game whose\r\n"
    "rock you sampled and press HOME again, or press Start again.";

// Where the user points, and what lies there.
struct Refusal {
  const char* name;
  bool stepTwo;  // false: at step one (the rock), true: at step two (the buckle)
  std::function<void(GuardedWorld&)> arrange;
  std::string_view box;
};

// A game window that lies only over the left half: the right half is the bare desktop.
constexpr PixelRect LeftHalf{0, 0, 600, 768};
constexpr ScreenPoint OverTheDesktop{800, 300};

const Refusal Refusals[] = {
    {"rock_over_the_bare_desktop", false,
     [](GuardedWorld& w) {
       w.sim.UserResizeOtherWindow(w.game, LeftHalf.Width(), LeftHalf.Height());
       w.sim.UserMoveCursor(OverTheDesktop.x, OverTheDesktop.y);
     },
     NoGameUnderRock},
    {"buckle_over_the_bare_desktop", true,
     [](GuardedWorld& w) {
       w.sim.UserResizeOtherWindow(w.game, LeftHalf.Width(), LeftHalf.Height());
       w.sim.UserMoveCursor(OverTheDesktop.x, OverTheDesktop.y);
     },
     NoGameUnderBuckle},
    {"rock_over_the_help_window", false,
     [](GuardedWorld& w) {
       // The guide, left open over the game, under the cursor.
       const Hwnd help = w.sim.FindWindowByCaption(HelpDesign().caption);
       w.sim.UserMoveWindow(help, 250, 150);
       w.sim.UserRaiseWindow(help);
       w.sim.UserMoveCursor(300, 200);
     },
     NoGameUnderRock},
    {"buckle_on_another_programs_window", true,
     [](GuardedWorld& w) {
       w.sim.UserOpenWindow(OtherProcessId, {700, 100, 1000, 400});
       w.sim.UserMoveCursor(InventoryIcon.x, InventoryIcon.y);
     },
     BuckleElsewhere},
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class CalibrationRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(CalibrationRefusalTest, SaysWhyStartsNothingAndWaitsForHomeOverTheGame) {
  const Refusal& r = GetParam();
  GuardedWorld w(false);
  ForgetGameWindow(*w.main);
  const Hwnd game = w.game;
  w.sim.Screen().Set(300, 200, Rock);
  forms::Timer& step = r.stepTwo ? w.main->Subtimer2 : w.main->Subtimer1;
  forms::Form help(HelpDesign());
  help.Show();
  w.sim.UserMoveWindow(help.hWnd(), 0, 600);  // out of the way unless a case moves it
  r.arrange(w);
  w.PollCalibrationStep(step);
  // After the box, HOME again over the game: the rock (step one) or the buckle (step two).
  const ScreenPoint onTheGame = r.stepTwo ? InventoryIcon : ScreenPoint{300, 200};
  w.sim.At(HandlerStartMs + 3000, [onTheGame](sim::SimDesktop& s) {
    s.UserMoveCursor(onTheGame.x, onTheGame.y);
    s.UserPressKey(VK_HOME);
  });
  w.sim.At(HandlerStartMs + 2900, [game, &help](sim::SimDesktop& s) {
    // The user moves what was in the way and has the game fill the screen again.
    s.UserMoveWindow(help.hWnd(), 0, 600);
    s.UserResizeOtherWindow(game, 1024, 768);
    s.UserRaiseWindow(game);
  });
  w.sim.RunUntil(HandlerStartMs + 2500);

  // The box, over the window, and the step still waiting; nothing sent, no window bound.
  ASSERT_EQ(w.sim.MessageBoxes().size(), 1u);
  EXPECT_EQ(w.sim.MessageBoxes()[0].text, r.box);
  EXPECT_EQ(w.sim.MessageBoxes()[0].owner, w.window);
  EXPECT_TRUE(step.Enabled());
  EXPECT_FALSE(w.main->MainTimer1.Enabled());
  EXPECT_EQ(w.main->WindowState(), forms::WindowState::Minimized);
  EXPECT_TRUE(Timeline(w.sim, {"mouse_event", "keybd_event", "SetCursorPos"}).empty());
  EXPECT_EQ(w.main->Run().GameWindow, 0u);

  // HOME over the game goes on as usual: the Step TWO question, or mining bound to the game.
  w.sim.RunUntil(HandlerStartMs + 3500);
  if (r.stepTwo) {
    EXPECT_EQ(w.main->Run().GameWindow, game);
    EXPECT_TRUE(w.main->MainTimer1.Enabled());
  } else {
    ASSERT_EQ(w.sim.MessageBoxes().size(), 2u);
    EXPECT_EQ(w.sim.MessageBoxes()[1].title, "Tessik's ORVELER: Step TWO");
    EXPECT_EQ(w.main->Run().RockWindow, game);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, CalibrationRefusalTest, ::testing::ValuesIn(Refusals),
    [](const auto& info) { return std::string(info.param.name); });

// A run that goes nowhere: each ends with its own notice, at the moment its limit is reached,
// and sends nothing after it.
TEST(GoingNowhereTest, NoRockFoundForTwentyMinutesStops) {
  GuardedWorld w(false);
  w.sim.SetCosts({});
  w.sim.RunUntil(HandlerStartMs);
  Calibrate(*w.main, w.CalibratedOnTheGame());  // the run begins now
  w.main->MainTimer1.SetInterval(1000);
  w.main->MainTimer1.SetEnabled(true);
  w.sim.RunUntil(HandlerStartMs + NoRockStopMs - 5000);
  EXPECT_TRUE(w.sim.MessageBoxes().empty());
  w.sim.RunUntil(HandlerStartMs + NoRockStopMs + 5000);
  ExpectStoppedWithNothingAfter(w.sim, *w.main, "Orveling stopped: no rock was mined for 20 minutes.");
}

// Something lay in the last slot at step two: the bag never reads full, however much is mined.
TEST(GoingNowhereTest, ThreeBagsOfOptionClicksWithoutAFullBagStop) {
  GuardedWorld w(false);
  w.sim.SetCosts({});
  w.PaintRock(Shifted(RockCentre, SearchProbes()[3]));  // a rock that is always there
  w.sim.RunUntil(HandlerStartMs);
  w.main->MainTimer1.SetInterval(1000);
  w.main->MainTimer1.SetEnabled(true);
  w.sim.RunUntil(HandlerStartMs + 3600 * 1000);
  ExpectStoppedWithNothingAfter(
      w.sim, *w.main,
      "Orveling stopped: the inventory never reads as full; empty the last slot and press Start "
      "again.");
  // Exactly as many option clicks as the limit: every mined rock clicks its option, then the
  // inventory icon, with the left button.
  EXPECT_EQ(w.scene.PressesOf(sim::MouseButton::Left).size(), 2u * NeverFullOptionClicks);
}

// The drop option is not where the run clicks: the last slot stays full after a whole pass,
// and after every one that follows, until the limit of passes in a row.
TEST(GoingNowhereTest, PassesInARowThatLeaveTheLastSlotFullStop) {
  GuardedWorld w(false);
  w.sim.SetCosts({});
  PaintFullCheckPoint(w.sim.Screen(), *w.main, OreInLastSlot);
  w.sim.RunUntil(HandlerStartMs);
  w.main->MainTimer1.SetInterval(1000);
  w.main->MainTimer1.SetEnabled(true);
  w.sim.RunUntil(HandlerStartMs + 3600'000);
  ExpectStoppedWithNothingAfter(w.sim, *w.main, "Orveling stopped: the ore is not being dropped.");
  // Whole passes from the slot after the four pickaxes: 24 slots each, right-clicked once.
  EXPECT_EQ(
      w.scene.PressesOf(sim::MouseButton::Right).size(),
      static_cast<std::size_t>(FullAfterPassesStop) * 24);
}

}  // namespace
}  // namespace orv::testing
