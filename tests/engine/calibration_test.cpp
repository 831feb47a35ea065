// The two HOME-key calibration steps and SetTopmost, on the simulated desktop in virtual time.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace orv::testing {
namespace {

constexpr ScreenPoint Rock{300, 200};
constexpr Colorref RockShade = Rgb(120, 80, 40);
constexpr ScreenPoint Buckle{500, 400};
constexpr Colorref EmptySlotShade = Rgb(62, 53, 41);

using CalibrationTest = RunTest;

TEST_F(CalibrationTest, HomeHeldThroughManyTicksSamplesOnceAndAsksOnce) {
  PointAt(Rock, RockShade);
  AnswerTitle(StepTwoTitle, IDCANCEL, 1000);
  BeginStepOne();
  sim.At(250, [](sim::SimDesktop& s) { s.UserKeyDown(VK_HOME); });
  // Moving on while HOME is still down must not take a second sample.
  sim.At(350, [](sim::SimDesktop& s) { s.UserMoveCursor(310, 210); });
  sim.At(3000, [](sim::SimDesktop& s) { s.UserKeyUp(VK_HOME); });
  sim.RunUntil(4000);

  ASSERT_EQ(BoxTitles(), std::vector<std::string>{std::string(StepTwoTitle)});
  // First tick after the press at 300 ms, then 200 ms in front before the question.
  EXPECT_EQ(sim.MessageBoxes()[0].openedUs, 500'000u);
  EXPECT_EQ(main->Run().RockPt, Rock);
  EXPECT_EQ(main->Run().RockColor, RockShade);
  EXPECT_EQ(Timers(), TimerFlags{});
}

TEST_F(CalibrationTest, StepTwoMessageIsTheThreeLinesWithOkCancelAndInformationIcon) {
  PointAt(Rock, RockShade);
  BeginStepOne();
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.RunUntil(400);

  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& box = sim.MessageBoxes()[0];
  EXPECT_EQ(
      box.text,
      "If you think you stuffed up that last bit, click cancel to go back to the orveler\r\n"
      "otherwise hover your mouse over the inventory icon's bag buckle and press HOME\r\n"
      "HOME again. After this the Orveler will start working. Pres CTRL + S to stop.");
  EXPECT_EQ(box.title, StepTwoTitle);
  EXPECT_EQ(box.style, MB_OKCANCEL | MB_ICONINFORMATION);
  EXPECT_EQ(box.owner, window);
  // While it is open main is restored and in the topmost band, and no timer runs.
  ASSERT_EQ(looksAtOpen.size(), 1u);
  EXPECT_EQ(looksAtOpen[0].state, NormalState);
  EXPECT_TRUE(looksAtOpen[0].topmost);
  EXPECT_EQ(timersAtOpen[0], TimerFlags{});
}

TEST_F(CalibrationTest, HomeOutsideCalibrationDoesNothing) {
  PointAt(Rock, RockShade);
  // Idle: HOME held, then tapped; nothing reads it.
  sim.At(100, [](sim::SimDesktop& s) { s.UserKeyDown(VK_HOME); });
  sim.At(400, [](sim::SimDesktop& s) { s.UserKeyUp(VK_HOME); });
  sim.RunUntil(900);
  EXPECT_TRUE(sim.MessageBoxes().empty());
  EXPECT_EQ(main->Run().RockPt, ScreenPoint{});
  EXPECT_EQ(main->Run().RockColor, 0u);
}

// A whole calibration as the user makes it: Start at 200 ms (its Step ONE box open until
// 1200 ms, then step one polls every 100 ms), HOME over the rock at 1550 ms (sampled at
// 1600 ms; the Step TWO question from 1800 ms, answered OK at 2800 ms, then step two polls),
// the cursor onto the buckle at 3200 ms and HOME at 3250 ms (sampled at 3300 ms). Each step's
// presses are taps, shorter than a poll. One more tap comes at an earlier moment; it must not
// sample anything.
struct EarlyHomeCase {
  const char* name;
  std::uint64_t tapMs;
};
void PrintTo(const EarlyHomeCase& c, std::ostream* os) { *os << c.name; }

class EarlyHomeTest : public RunTest, public ::testing::WithParamInterface<EarlyHomeCase> {};

TEST_P(EarlyHomeTest, SamplesOnlyAPressMadeDuringTheStep) {
  PointAt(Rock, RockShade);
  main->MainTimer1.SetInterval(60'000);
  AnswerTitle(StepOneTitle, IDOK, 1000);
  AnswerTitle(StepTwoTitle, IDOK, 1000);
  sim.At(
      GetParam().tapMs, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); }, "early tap");
  sim.At(200, [this](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
  sim.At(1550, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.At(3200, [](sim::SimDesktop& s) { s.UserMoveCursor(Buckle.x, Buckle.y); });
  bool miningBeforeTheSecondPress = true;
  sim.At(3240, [&](sim::SimDesktop&) { miningBeforeTheSecondPress = main->MainTimer1.Enabled(); });
  sim.At(3250, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.RunUntil(3400);

  ASSERT_EQ(
      BoxTitles(),
      (std::vector<std::string>{std::string(StepOneTitle), std::string(StepTwoTitle)}));
  EXPECT_EQ(sim.MessageBoxes()[1].openedUs, 1'800'000u);  // sampled at 1600 ms, not earlier
  EXPECT_FALSE(miningBeforeTheSecondPress);
  EXPECT_EQ(main->Run().InvPt, Buckle);  // sampled after the cursor reached the buckle
  EXPECT_EQ(main->CurrentPhase(), Phase::Mining);
}

INSTANTIATE_TEST_SUITE_P(
    Taps, EarlyHomeTest,
    ::testing::Values(
        EarlyHomeCase{"before_Start", 100}, EarlyHomeCase{"while_Step_ONE_is_open", 700},
        EarlyHomeCase{"while_Step_TWO_is_open", 2300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalibrationTest, HomeTappedAfterACancelSamplesNothingInTheNextRun) {
  PointAt(Rock, RockShade);
  AnswerTitle(StepTwoTitle, IDCANCEL, 500);
  BeginStepOne();
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });   // question 400..900 ms
  sim.At(1000, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });  // after the Cancel
  sim.At(1100, [this](sim::SimDesktop& s) {
    s.UserClick(window, "Command1");
  });  // Step ONE to 2100 ms
  sim.At(2550, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.RunUntil(3000);

  ASSERT_EQ(
      BoxTitles(),
      (std::vector<std::string>{
          std::string(StepTwoTitle), std::string(StepOneTitle), std::string(StepTwoTitle)}));
  EXPECT_EQ(sim.MessageBoxes()[2].openedUs, 2'800'000u);  // sampled at 2600 ms
}

TEST_F(CalibrationTest, AnyAnswerButOkLeavesIdleOnTopWithTheNewRockAndStartBeginsAgain) {
  // What an earlier calibration left; step one must not touch it.
  Calibrate(*main, {.buckle = {480, 390}, .emptyColor = Rgb(1, 2, 3)});
  const RunState& state = main->Run();
  ASSERT_EQ(FullCheckPoint(*main), (ScreenPoint{543, 652}));
  const Hdc screenDC = state.ScreenDC;

  PointAt(Rock, RockShade);
  AnswerTitle(StepTwoTitle, IDCANCEL, 700);
  BeginStepOne();
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.RunUntil(2000);

  EXPECT_EQ(main->CurrentPhase(), Phase::Idle);
  EXPECT_EQ(Timers(), TimerFlags{});
  EXPECT_EQ(main->WindowState(), NormalState);
  EXPECT_TRUE(sim.IsTopmost(window));
  EXPECT_EQ(state.RockPt, Rock);
  EXPECT_EQ(state.RockColor, RockShade);
  EXPECT_EQ(state.InvPt, (ScreenPoint{480, 390}));
  EXPECT_EQ(state.FullCheckX, 543);
  EXPECT_EQ(state.FullCheckY, 652);
  EXPECT_EQ(state.EmptyColor, Rgb(1, 2, 3));
  EXPECT_EQ(state.ScreenDC, screenDC);
  // Exactly one topmost call: nothing took main out of the band.
  EXPECT_EQ(sim.Calls({"SetWindowPos"}).size(), 1u);

  // Start again: Step ONE, then step one samples afresh.
  const ScreenPoint otherRock{640, 300};
  PointAt(otherRock, Rgb(9, 9, 9));
  sim.At(2100, [this](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
  sim.At(3500, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.RunUntil(5000);
  EXPECT_EQ(
      BoxTitles(),
      (std::vector<std::string>{
          std::string(StepTwoTitle), std::string(StepOneTitle), std::string(StepTwoTitle)}));
  EXPECT_EQ(state.RockPt, otherRock);
  EXPECT_EQ(state.RockColor, Rgb(9, 9, 9));
}

TEST_F(CalibrationTest, OkThenHomeOverTheBuckleStartsMiningWithItsSamples) {
  PointAt(Rock, RockShade);
  sim.Screen().Set(Buckle.x + 63, Buckle.y + 262, EmptySlotShade);
  main->MainTimer1.SetInterval(1000);  // as Start leaves it, so no mining tick comes in this test
  AnswerTitle(StepTwoTitle, IDOK, 1000);
  BeginStepOne();
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });  // tick 200, box 400..1400
  sim.At(1450, [](sim::SimDesktop& s) { s.UserMoveCursor(Buckle.x, Buckle.y); });
  sim.At(1550, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });  // Subtimer2 tick at 1600
  const Hdc loadDC = main->Run().ScreenDC;
  const PixelRect outer = sim.GetWindowRectPx(window);
  sim.RunUntil(1650);

  const RunState& state = main->Run();
  EXPECT_EQ(state.InvPt, Buckle);
  EXPECT_EQ(state.FullCheckX, 563);
  EXPECT_EQ(state.FullCheckY, 662);
  EXPECT_EQ(state.EmptyColor, EmptySlotShade);
  EXPECT_NE(state.ScreenDC, loadDC);
  EXPECT_NE(state.ScreenDC, 0u);
  EXPECT_EQ(Timers(), (TimerFlags{true, false, false, false}));
  EXPECT_EQ(main->WindowState(), MinimisedState);
  EXPECT_FALSE(sim.IsTopmost(window));
  EXPECT_EQ(sim.MessageBoxes().size(), 1u);  // step two shows nothing
  // The single-read contexts and the replaced screen context are all given back.
  EXPECT_EQ(sim.LiveDeviceContexts(), 1);

  const std::string dc = std::to_string(loadDC);
  EXPECT_EQ(
      sim.Calls({"SetWindowPos", "Sleep", "MessageBox"}),
      (std::vector<std::string>{
          SetWindowPosCall(-1, outer.left, outer.top, outer.Width(), outer.Height()), "Sleep(200)",
          sim.Calls({"MessageBox"}).at(0),
          SetWindowPosCall(-2, outer.left, outer.top, outer.Width(), outer.Height())}));
  EXPECT_EQ(sim.Calls({"ReleaseDC"}).back(), "ReleaseDC(0, " + dc + ") = 1");
}

TEST_F(CalibrationTest, FullCheckPointIsTheBuckleShiftedAndUnreadableOffTheScreen) {
  struct Case {
    ScreenPoint buckle;
    ScreenPoint fullCheck;
    Colorref expectedEmpty;
  };
  const Case cases[] = {
      {{500, 400}, {563, 662}, EmptySlotShade},
      // Next to the top-left corner, just beyond the fail-safe corner's reach.
      {{3, 3}, {66, 265}, EmptySlotShade},
      // Picked so low that the point lies below the screen: the inventory never counts as full.
      {{500, 600}, {563, 862}, CLR_INVALID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "buckle " << c.buckle.x << ", " << c.buckle.y);
    sim.Screen().Set(c.fullCheck.x, c.fullCheck.y, EmptySlotShade);
    sim.UserMoveCursor(c.buckle.x, c.buckle.y);
    const std::uint64_t start = sim.NowMs();
    main->Subtimer2.SetEnabled(true);
    sim.At(start + 50, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
    sim.RunUntil(start + 150);
    EXPECT_EQ(main->Run().InvPt, c.buckle);
    EXPECT_EQ(main->Run().FullCheckX, c.fullCheck.x);
    EXPECT_EQ(main->Run().FullCheckY, c.fullCheck.y);
    EXPECT_EQ(main->Run().EmptyColor, c.expectedEmpty);
    main->MainTimer1.SetEnabled(false);
  }
  // However often step two runs, one screen context stays live.
  EXPECT_EQ(sim.LiveDeviceContexts(), 1);
}

TEST_F(CalibrationTest, SetTopmostPassesTheWindowsOwnRectangleInPixels) {
  // The design rectangle at 15 twips a pixel.
  main->Move(1380, 765, 7770, 4500);
  sim.ClearLog();
  main->SetTopmost(true);
  EXPECT_TRUE(sim.IsTopmost(window));
  main->SetTopmost(false);
  EXPECT_FALSE(sim.IsTopmost(window));
  EXPECT_EQ(
      sim.Calls({"SetWindowPos"}),
      (std::vector<std::string>{
          SetWindowPosCall(-1, 92, 51, 518, 300), SetWindowPosCall(-2, 92, 51, 518, 300)}));
  EXPECT_EQ(sim.GetWindowRectPx(window), (PixelRect{92, 51, 610, 351}));
}

TEST_F(CalibrationTest, SetTopmostKeepsThePlaceAtOtherScreenScales) {
  // At these scales pixels times twips-per-pixel divided back come out a hair below the whole
  // number (15 px at 9.6 gives 14.999999): only rounding to nearest keeps the window in place.
  struct Case {
    float twipsPerPixel;
    ScreenPoint topLeftPx;
  };
  const Case cases[] = {{9.6f, {15, 30}}, {14.4f, {3, 12}}, {11.52f, {7, 25}}, {12.0f, {115, 64}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.twipsPerPixel << " twips per pixel");
    sim.SetTwipsPerPixel(c.twipsPerPixel, c.twipsPerPixel);
    sim.UserMoveWindow(window, c.topLeftPx.x, c.topLeftPx.y);
    const PixelRect before = sim.GetWindowRectPx(window);
    sim.ClearLog();
    main->SetTopmost(true);
    EXPECT_EQ(
        sim.Calls({"SetWindowPos"}),
        std::vector<std::string>{
            SetWindowPosCall(-1, before.left, before.top, before.Width(), before.Height())});
    EXPECT_EQ(sim.GetWindowRectPx(window), before);
    main->SetTopmost(false);
  }
}

}  // namespace
}  // namespace orv::testing
