// The input actions of main: clicks at the cursor, the camera turn on the Left arrow and the
// click on the inventory icon, as the simulated desktop receives them, in virtual time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "engine_fixture.h"
#include "mining_scene.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"

namespace orv::testing {
namespace {

// Calls the input actions of main one at a time and compares the calls the simulated desktop logs,
// with their virtual times, to exact lists, so an extra, missing or reordered call fails too.
// SetUp installs the scene, which records where presses land, and then clears the log, so that
// set-up calls stay out of the lists. TearDown removes the scene before the base fixture takes the
// rest down. The spin cases run on the same fixture, once for each duration.
class InputActionsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sim.SetScene(&scene);
    sim.ClearLog();
  }
  void TearDown() override {
    sim.SetScene(nullptr);
    EngineTest::TearDown();
  }

  ScreenPoint Cursor() {
    ScreenPoint point;
    GetCursorPos(&point);
    return point;
  }

  MiningScene scene;
};

// A click is two events, press then release: flags 2 and 4 for the left button, 8 and 16 for the
// right. SetCursorPos is in the filter to prove that no click moves the cursor.
TEST_F(InputActionsTest, ClicksLandWhereTheCursorIsAndLeaveItThere) {
  sim.UserMoveCursor(300, 200);
  main->LeftClick();
  main->LeftClick();
  main->RightClick();
  EXPECT_EQ(
      Timeline(sim, {"mouse_event", "SetCursorPos"}),
      (std::vector<std::string>{
          "t=0 mouse_event(2, 0, 0, 0, 0)", "t=0 mouse_event(4, 0, 0, 0, 0)",
          "t=0 mouse_event(2, 0, 0, 0, 0)", "t=0 mouse_event(4, 0, 0, 0, 0)",
          "t=0 mouse_event(8, 0, 0, 0, 0)", "t=0 mouse_event(16, 0, 0, 0, 0)"}));
  ASSERT_EQ(scene.presses.size(), 3u);
  for (const SceneClick& press : scene.presses) EXPECT_EQ(press.at, (ScreenPoint{300, 200}));
  EXPECT_EQ(Cursor(), (ScreenPoint{300, 200}));
}

struct SpinCase {
  double milliseconds;
  std::uint64_t heldMs;
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << "Spin(" << c.milliseconds << ")"; }

class SpinTest : public InputActionsTest, public ::testing::WithParamInterface<SpinCase> {};

// Spin blocks until the key is up again: for 20.4 the arrow goes down at t=0, comes up (flag 2) at
// t=20, and the clock reads 20 on return.
TEST_P(SpinTest, HoldsTheLeftArrowForWholeMillisecondsAndReleasesIt) {
  main->Spin(GetParam().milliseconds);
  const std::uint64_t held = GetParam().heldMs;
  EXPECT_EQ(
      Timeline(sim, {"keybd_event"}),
      (std::vector<std::string>{
          "t=0 keybd_event(37, 0, 0, 0)",
          "t=" + std::to_string(held) + " keybd_event(37, 0, 2, 0)"}));
  EXPECT_EQ(sim.NowMs(), held);
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);
}

// The last case is held at 2147483647, the largest signed 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Durations, SpinTest,
    ::testing::Values(
        SpinCase{0, 0}, SpinCase{20, 20}, SpinCase{255, 255},
        // whole milliseconds, ties to even
        SpinCase{20.4, 20}, SpinCase{2.5, 2}, SpinCase{3.5, 4},
        // never an unbounded wait
        SpinCase{-1, 0}, SpinCase{-0.4, 0}, SpinCase{-1e300, 0},
        SpinCase{std::numeric_limits<double>::quiet_NaN(), 0}, SpinCase{1e300, 2147483647}));

// The cursor starts away from the icon, so the move is visible; the press comes only after the 100
// ms sleep.
TEST_F(InputActionsTest, ClickInvMovesOntoTheIconWaitsThenClicks) {
  Calibrate(*main, {.buckle = {812, 95}});
  sim.UserMoveCursor(10, 10);
  main->ClickINV();
  EXPECT_EQ(
      Timeline(sim, InputCalls),
      (std::vector<std::string>{
          "t=0 SetCursorPos(812, 95)", "t=0 Sleep(100)", "t=100 mouse_event(2, 0, 0, 0, 0)",
          "t=100 mouse_event(4, 0, 0, 0, 0)"}));
  ASSERT_EQ(scene.presses.size(), 1u);
  EXPECT_EQ(scene.presses[0].at, (ScreenPoint{812, 95}));
  EXPECT_EQ(Cursor(), (ScreenPoint{812, 95}));
}

}  // namespace
}  // namespace orv::testing
