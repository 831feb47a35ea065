// The game window moved, by one slot and one row or by odd amounts, at every moment of every
// phase a run can be in: the run follows it. Every click after the move lands where the same
// click of a run without the move landed, moved with the window (so no pickaxe's slot is ever
// right-clicked in its stead), no notice comes, and nothing lands outside the moved game.
// Beside it: the keyboard taken by another program when a key is due, the screen that stays
// unreadable, and a cursor that cannot be read, which is never taken for a corner.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "guarded_run.h"

namespace orv::testing {
namespace {

constexpr std::string_view KeyboardText = "Orveling stopped: another program has the keyboard.";
constexpr std::string_view UnreadableText =
    "Orveling stopped: the screen cannot be read (is it locked?).";
constexpr std::string_view StopText = "Orveling stopped.";

// The whole picture of the game moves with its window; what comes into view is ground.
void MoveTheGame(GuardedWorld& w, std::int32_t dx, std::int32_t dy) {
  sim::Framebuffer& screen = w.sim.Screen();
  const std::vector<Colorref> before = screen.Pixels();
  const std::int32_t width = screen.Width(), height = screen.Height();
  for (std::int32_t y = 0; y < height; ++y) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::int32_t fromX = x - dx, fromY = y - dy;
      const bool inside = fromX >= 0 && fromX < width && fromY >= 0 && fromY < height;
      screen.Set(
          x, y,
          inside ? before[static_cast<std::size_t>(fromY) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(fromX)]
                 : Ground);
    }
  }
  w.sim.UserMoveOtherWindow(w.game, dx, dy);
}

struct Move {
  const char* name;
  std::int32_t dx, dy;
};
// One slot right and one row down: the old screen point of a slot is then the point of the
// slot one column left and one row up, so a run that clicked the old points would right-click
// the pickaxes' slots.
const Move Moves[] = {{"one_slot_and_one_row", 43, 37}, {"odd_amounts", -17, 29}};

struct MovedCase {
  GuardedScenario scenario;
  Move move;
};
void PrintTo(const MovedCase& c, std::ostream* os) { *os << c.scenario.name << "_" << c.move.name; }

std::vector<MovedCase> MovedCases() {
  std::vector<MovedCase> cases;
  for (const GuardedScenario& scenario : GuardedScenarios()) {
    if (scenario.gameKnownFromUs == NeverUs) continue;  // step one binds no window yet
    for (const Move& move : Moves) cases.push_back({scenario, move});
  }
  return cases;
}

// Where the presses of a run landed, and when.
std::vector<SceneClick> PressesOf(const GuardedWorld& w) { return w.scene.presses; }

class GameFollowedTest : public ::testing::TestWithParam<MovedCase> {};

TEST_P(GameFollowedTest, AtEveryMomentEveryLaterClickLandsMovedWithTheGame) {
  const MovedCase& c = GetParam();
  std::vector<SceneClick> cleanPresses;
  {
    GuardedWorld clean(false);
    c.scenario.run(clean);
    clean.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
    cleanPresses = PressesOf(clean);
  }
  ASSERT_FALSE(cleanPresses.empty());

  for (const UserMoment& moment : MomentsOfACleanRun(c.scenario)) {
    // Before step two's sample the user may still point anywhere: the binding comes after.
    if (moment.atUs <= c.scenario.gameKnownFromUs) continue;
    SCOPED_TRACE(std::string(c.scenario.name) + ", moved " + c.move.name + " " + moment.where);
    GuardedWorld w(false);
    GuardedWorld* world = &w;
    const Move move = c.move;
    w.sim.AtUs(moment.atUs, [world, move](sim::SimDesktop&) {
      MoveTheGame(*world, move.dx, move.dy);
    });
    c.scenario.run(w);
    w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);

    EXPECT_TRUE(w.sim.MessageBoxes().empty()) << w.sim.MessageBoxes().front().text;
    const std::vector<SceneClick> presses = PressesOf(w);
    ASSERT_EQ(presses.size(), cleanPresses.size()) << w.sim.LogText();
    for (std::size_t i = 0; i < presses.size(); ++i) {
      const bool afterTheMove = presses[i].timeUs >= moment.atUs;
      const ScreenPoint expected{
          cleanPresses[i].at.x + (afterTheMove ? move.dx : 0),
          cleanPresses[i].at.y + (afterTheMove ? move.dy : 0)};
      EXPECT_EQ(presses[i].button, cleanPresses[i].button) << "press " << i;
      EXPECT_EQ(presses[i].at, expected) << "press " << i << " at t=" << presses[i].timeUs;
    }
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, GameFollowedTest, ::testing::ValuesIn(MovedCases()), [](const auto& info) {
      return std::string(info.param.scenario.name) + "_" + info.param.move.name;
    });

// Another program's window takes the keyboard at a moment of a run. When a key is due after it
// (the camera turn), the run stops before the key with its notice; a run that sends no key
// after it goes on as without it.
TEST(KeyboardTakenTest, AtEveryMomentTheNextKeyIsNeverSentToAnotherProgram) {
  for (const GuardedScenario& scenario : GuardedScenarios()) {
    if (scenario.gameKnownFromUs == NeverUs) continue;
    std::vector<std::string> cleanInput;
    std::vector<sim::LogEntry> cleanLog;
    {
      GuardedWorld clean(false);
      scenario.run(clean);
      clean.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
      cleanInput = InputSent(clean.sim);
      cleanLog = clean.sim.Log();
    }
    for (const UserMoment& moment : MomentsOfACleanRun(scenario)) {
      if (moment.atUs <= scenario.gameKnownFromUs) continue;
      SCOPED_TRACE(std::string(scenario.name) + ", " + moment.where);
      // A key pressed after the moment (its release follows the press whatever happens).
      bool keyAfter = false;
      for (const sim::LogEntry& entry : cleanLog) {
        if (entry.timeUs >= moment.atUs && entry.call == "keybd_event(37, 0, 0, 0)") keyAfter = true;
      }
      GuardedWorld w(false);
      w.sim.AtUs(moment.atUs, [](sim::SimDesktop& s) {
        // A chat window in a corner, clear of every target, given the keyboard.
        s.UserFocusWindow(s.UserOpenWindow(OtherProcessId, {0, 0, 150, 150}));
      });
      scenario.run(w);
      w.sim.RunUntil(HandlerStartMs + WatchedAfterMs);
      if (keyAfter) {
        ExpectStoppedWithNothingAfter(w.sim, *w.main, KeyboardText);
      } else {
        EXPECT_TRUE(w.sim.MessageBoxes().empty());
        EXPECT_EQ(InputSent(w.sim), cleanInput);
      }
      if (::testing::Test::HasFailure()) return;
    }
  }
}

// A run that mines on and on: the fruitless search again and again, one tick a second.
void MineOnAndOn(GuardedWorld& w) {
  w.sim.RunUntil(HandlerStartMs);
  w.main->MainTimer1.SetInterval(1000);
  w.main->MainTimer1.SetEnabled(true);
}

// The workstation locked at 5 s: the screen reads CLR_INVALID and the cursor cannot be read.
// The run goes on for two seconds (a read may fail once), then stops with the notice that says
// so, not with the corner's; nothing is sent after it.
TEST(UnreadableScreenTest, AboutTwoSecondsUnreadableStopsWithItsOwnNotice) {
  struct Case {
    const char* name;
    bool screenReadable;
    bool cursorReadable;
  };
  const Case cases[] = {
      {"locked", false, false},
      {"only_the_cursor_unreadable", true, false},
      {"only_the_screen_unreadable", false, true},
  };
  constexpr std::uint64_t LockAtMs = 5000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedWorld w(false);
    w.sim.SetCosts({});
    w.sim.At(LockAtMs, [c](sim::SimDesktop& s) {
      s.SetScreenReadable(c.screenReadable);
      s.SetCursorReadable(c.cursorReadable);
    });
    MineOnAndOn(w);
    w.sim.RunUntil(LockAtMs + 30'000);
    ExpectStoppedWithNothingAfter(w.sim, *w.main, UnreadableText);
    ASSERT_EQ(w.sim.MessageBoxes().size(), 1u);
    const std::uint64_t noticeMs = w.sim.MessageBoxes()[0].openedUs / 1000;
    EXPECT_GE(noticeMs, LockAtMs + 2000);
    EXPECT_LE(noticeMs, LockAtMs + 2000 + 1500);  // by the next input after the two seconds
  }
}

// A cursor that cannot be read reads as no place: not the top-left corner (0, 0), and step one
// keeps the point it had.
TEST(UnreadableScreenTest, AFailedCursorReadIsNoCornerAndStepOneKeepsItsPoint) {
  GuardedWorld w(false);
  SetRockPoint(*w.main, {300, 200});
  w.sim.Screen().Set(300, 200, Rock);
  w.sim.UserMoveCursor(600, 500);
  w.sim.SetCursorReadable(false);
  w.PollCalibrationStep(w.main->Subtimer1);
  w.sim.RunUntil(HandlerStartMs + 1000);
  ASSERT_FALSE(w.sim.MessageBoxes().empty());
  EXPECT_EQ(w.sim.MessageBoxes()[0].title, "Tessik's ORVELER: Step TWO");  // no stop notice
  EXPECT_EQ(w.main->Run().RockPt, (ScreenPoint{300, 200}));
  EXPECT_EQ(w.main->Run().RockColor, Rock);
}

// Two monitors side by side, of other sizes: 1024 x 768 and 1280 x 800 to its right, on a
// screen of 2304 x 800 (the strip under the first monitor belongs to neither). The game fills
// the whole screen.
constexpr PixelRect TwoMonitorScreen{0, 0, 2304, 800};
constexpr PixelRect LeftMonitor{0, 0, 1024, 768};
constexpr PixelRect RightMonitor{1024, 0, 2304, 800};

// Every corner of every monitor: the user pushes the mouse there while the run mines, and the
// run stops with the plain notice before its next input.
TEST(MonitorCornersTest, EveryCornerOfEveryMonitorStopsTheRun) {
  std::vector<ScreenPoint> corners;
  for (const PixelRect& m : {LeftMonitor, RightMonitor}) {
    corners.push_back({m.left, m.top});
    corners.push_back({m.right - 1, m.top});
    corners.push_back({m.left, m.bottom - 1});
    corners.push_back({m.right - 1, m.bottom - 1});
  }
  for (const ScreenPoint corner : corners) {
    SCOPED_TRACE(::testing::Message() << "corner " << corner.x << ", " << corner.y);
    GuardedWorld w(false, TwoMonitorScreen);
    w.sim.SetMonitors({LeftMonitor, RightMonitor});
    w.sim.SetCosts({});
    w.sim.At(HandlerStartMs + 2500, [corner](sim::SimDesktop& s) {
      s.UserMoveCursor(corner.x, corner.y);
    });
    MineOnAndOn(w);
    w.sim.RunUntil(HandlerStartMs + 10'000);
    ExpectStoppedWithNothingAfter(w.sim, *w.main, StopText);
    EXPECT_EQ(w.sim.MessageBoxes().size(), 1u);
  }
}

// The engine's own move near a corner: a rock on the right monitor by the corner where the two
// meet, whose menu option lies in the strip that no monitor shows. The cursor sent there ends on
// the left monitor's edge, a pixel from its bottom-right corner; that is where the engine put
// it, not the user, and the run goes on: it clicks the option and the inventory as usual.
TEST(MonitorCornersTest, TheEnginesOwnMoveOntoAnOptionBeyondAMonitorsEdgeStopsNothing) {
  GuardedWorld w(false, TwoMonitorScreen);
  w.sim.SetMonitors({LeftMonitor, RightMonitor});
  w.sim.SetCosts({});
  const ScreenPoint option{1022, 769};  // below the left monitor, left of the right one
  const ScreenPoint hit{option.x - MenuProbeOffset.dx, option.y - MenuProbeOffset.dy};
  ASSERT_TRUE(Contains(RightMonitor, hit));
  ASSERT_FALSE(Contains(LeftMonitor, option) || Contains(RightMonitor, option));
  SetRockPoint(*w.main, hit);
  w.PaintRock(hit);
  w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
  w.sim.RunUntil(HandlerStartMs + 5000);
  EXPECT_TRUE(w.sim.MessageBoxes().empty());
  const std::vector<ScreenPoint> lefts = w.scene.PressesOf(sim::MouseButton::Left);
  ASSERT_EQ(lefts.size(), 2u);  // the option, then the inventory icon
  EXPECT_EQ(lefts[0], (ScreenPoint{1022, 767}));  // on the edge, beside the corner
  EXPECT_EQ(lefts[1], InventoryIcon);
}

}  // namespace
}  // namespace orv::testing
