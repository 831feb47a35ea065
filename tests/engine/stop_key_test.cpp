// CTRL+S: the stop in every phase, nested inside the yields and message boxes of the handlers
// it interrupts, nested inside itself; and only the stop's own hot key stops.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace orv::testing {
namespace {

// Sends the stop hot key into a simulated desktop at chosen moments: in idle, between timer ticks,
// in the middle of a tick, inside a question box and inside its own notice. The tests set up
// calibration, call costs and box answers, queue user input with At or AtUs, and let RunUntil play
// it out. Input has to be queued before the run that should meet it. Afterwards they read the call
// log, the box records, the timers and the global run state. The last two tests send window
// messages directly and compare what the runtime's procedure receives and returns.
constexpr ScreenPoint Rock{300, 200};
constexpr Colorref RockShade = Rgb(120, 80, 40);
constexpr Colorref NowhereShade = Rgb(1, 2, 3);
constexpr ScreenPoint Buckle{500, 400};

class StopKeyTest : public RunTest {
 protected:
  // The stop boxes shown, with their nesting depth.
  std::vector<int> StopBoxDepths() const {
    // Boxes are picked by title, so an open question is left out of the result: {1, 2} means a
    // second stop notice opened inside the first.
    std::vector<int> depths;
    for (const auto& box : sim.MessageBoxes()) {
      if (box.title == StopTitle) depths.push_back(box.depth);
    }
    return depths;
  }

  // Calibrated for a mining run whose inventory reads as empty at the full-check point.
  void CalibrateForMining(Colorref rockColor) {
    const ScreenPoint fullCheck = FullCheckPointOf(Buckle);
    Calibrate(
        *main, {.rock = Rock,
                .rockColor = rockColor,
                .buckle = Buckle,
                .emptyColor = sim.Screen().At(fullCheck.x, fullCheck.y)});
  }

  // Valid only once the notice has closed. While it is open the window is still topmost, so
  // calling this earlier would fail.
  void ExpectStoppedAndBack() {
    EXPECT_EQ(Timers(), TimerFlags{});
    EXPECT_EQ(main->CurrentPhase(), Phase::Idle);
    EXPECT_EQ(main->WindowState(), NormalState);
    EXPECT_FALSE(sim.IsTopmost(window));
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(sim.FocusedWindow(), window);
  }
};

TEST_F(StopKeyTest, InIdleTheTimersStayOffAndTheNoticeComesOverARaisedWindow) {
  sim.SetLogOptions(sim::LogOptions{.yields = true});
  const PixelRect outer = sim.GetWindowRectPx(window);
  sim.At(100, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(2000);

  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& box = sim.MessageBoxes()[0];
  EXPECT_EQ(box.text, StopText);
  EXPECT_EQ(box.title, StopTitle);
  EXPECT_EQ(box.style, MB_ICONINFORMATION);
  EXPECT_EQ(box.openedUs, 100'000u);
  EXPECT_EQ(looksAtOpen[0].state, NormalState);
  EXPECT_TRUE(looksAtOpen[0].topmost);
  EXPECT_EQ(timersAtOpen[0], TimerFlags{});
  const std::string h = std::to_string(window);
  EXPECT_EQ(
      sim.Calls(
          {"DoEvents", "SetFormWindowState", "SetWindowPos", "MessageBox", "ShowFormWindow",
           "FocusWindow"}),
      (std::vector<std::string>{
          "DoEvents()", "SetFormWindowState(" + h + ", 0)",
          SetWindowPosCall(-1, outer.left, outer.top, outer.Width(), outer.Height()),
          sim.Calls({"MessageBox"}).at(0),
          // Never hidden on the way: a hidden window hands the activation to the game's.
          SetWindowPosCall(-2, outer.left, outer.top, outer.Width(), outer.Height()),
          "FocusWindow(" + h + ")"}));
  ExpectStoppedAndBack();
  // The stop came as the window's hot-key event, and as the only one.
  ASSERT_FALSE(sim.DeliveredMessages().empty());
  EXPECT_EQ(sim.DeliveredMessages().back().msg, WM_HOTKEY);
  EXPECT_EQ(StopBoxDepths(), std::vector<int>{1});
}

TEST_F(StopKeyTest, BetweenTicksOfEveryPhaseAllTimersGoOffAndNoTickFollows) {
  struct Case {
    const char* phase;
    TimerFlags enabled;
  };
  // The flags stand in the order MainTimer1, MainTimer2, Subtimer1, Subtimer2. The last row has
  // two timers on at once, so a stop that switched off only the current phase's timer would fail
  // there.
  const Case cases[] = {
      {"step one", {false, false, true, false}},
      {"step two", {false, false, false, true}},
      {"mining", {true, false, false, false}},
      {"dropping", {false, true, false, false}},
      {"Start pressed during mining", {true, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    CalibrateForMining(NowhereShade);
    // Ticks would come at once after the stop if any timer were left on.
    main->MainTimer1.SetInterval(200);
    main->SetWindowState(MinimisedState);
    // All cases share one simulated clock that keeps running, so every time below is counted from
    // this moment and boxes are counted against the number already recorded.
    const std::uint64_t start = sim.NowMs();
    // Without this, the empty-log check at the end of a case would also see calls from the case
    // before.
    sim.ClearLog();
    main->MainTimer1.SetEnabled(c.enabled.mainTimer1);
    main->MainTimer2.SetEnabled(c.enabled.mainTimer2);
    main->Subtimer1.SetEnabled(c.enabled.subtimer1);
    main->Subtimer2.SetEnabled(c.enabled.subtimer2);
    // At 50 ms the stop comes before MainTimer1's first tick, due at 200 ms.
    sim.At(start + 50, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
    // HOME is what the sampling steps wait for. Holding it from just after the stop means that a
    // step timer left on would take a sample and show up in the log.
    sim.At(start + 60, [](sim::SimDesktop& s) { s.UserKeyDown(VK_HOME); });  // held through
    const std::size_t boxesBefore = sim.MessageBoxes().size();
    sim.RunUntil(start + 5000);
    // Released so that the next case does not begin with the key already down.
    sim.UserKeyUp(VK_HOME);

    ASSERT_EQ(sim.MessageBoxes().size(), boxesBefore + 1);
    EXPECT_EQ(sim.MessageBoxes().back().title, StopTitle);
    EXPECT_EQ(looksAtOpen.back().state, NormalState);
    EXPECT_TRUE(looksAtOpen.back().topmost);
    ExpectStoppedAndBack();
    // No tick ran: nothing clicked, typed or sampled.
    EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos", "GetCursorPos"}).empty());
  }
}

TEST_F(StopKeyTest, DuringAMiningTicksYieldsTheTickEndsWithoutClickOrTurn) {
  CalibrateForMining(NowhereShade);
  // Each yield takes 10 us, so a search without result runs 108 ms: 1000 ms to 1108 ms.
  sim.SetCosts(sim::SimCosts{10, 0, 0});
  main->MainTimer1.SetInterval(1000);
  main->SetWindowState(MinimisedState);
  main->MainTimer1.SetEnabled(true);
  // 50 ms into a search lasting 108 ms, so the key can only be noticed by one of the tick's own
  // yields.
  sim.At(1050, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(6000);

  ASSERT_EQ(StopBoxDepths(), std::vector<int>{1});
  // Whole milliseconds are compared, since the yield that picks the key up may end some
  // microseconds after 1050 ms. A stop that waited for the tick to finish would give 1108.
  EXPECT_EQ(sim.MessageBoxes()[0].openedUs / 1000, 1050u);
  ExpectStoppedAndBack();
  // The tick returned before its next probe: no camera turn, no inventory click, and no
  // further tick of either phase.
  EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos"}).empty());
  // The turn key must not be left held down either.
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);
}

TEST_F(StopKeyTest, DuringADropTickItWaitsUntilTheTickHasDroppedItsSlot) {
  // The screen is black at the full-check point: the inventory is full.
  Calibrate(*main, {.buckle = Buckle, .emptyColor = Rgb(62, 53, 41)});
  SetDropSlot(*main, 4);
  main->SetWindowState(MinimisedState);
  main->MainTimer2.SetEnabled(true);  // tick at 500 ms, blocking until 800 ms
  sim.At(650, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(5000);

  ASSERT_EQ(StopBoxDepths(), std::vector<int>{1});
  EXPECT_EQ(sim.MessageBoxes()[0].openedUs, 800'000u);
  EXPECT_EQ(main->Run().DropSlot, 5);
  EXPECT_EQ(sim.Calls({"mouse_event"}).size(), 4u);  // one slot's right and left click
  ExpectStoppedAndBack();
}

TEST_F(StopKeyTest, InsideStepOnesYieldTheStepEndsWithItsSampleAndAsksNothing) {
  PointAt(Rock, RockShade);
  // The rock's pixel read takes 1 ms; CTRL+S lands while it is read, so the hot key waits for
  // the step's yield right after.
  sim.SetCosts(sim::SimCosts{0, 1000, 1000});
  AnswerTitle(StepTwoTitle, IDOK, 1000);
  BeginStepOne();
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.AtUs(200'500, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(4000);

  EXPECT_EQ(BoxTitles(), std::vector<std::string>{std::string(StopTitle)});
  EXPECT_EQ(sim.MessageBoxes()[0].depth, 1);
  EXPECT_EQ(main->Run().RockPt, Rock);
  EXPECT_EQ(main->Run().RockColor, RockShade);
  ExpectStoppedAndBack();
}

TEST_F(StopKeyTest, InsideStepTwosYieldMiningDoesNotStart) {
  sim.UserMoveCursor(Buckle.x, Buckle.y);
  sim.SetCosts(sim::SimCosts{0, 1000, 0});
  main->MainTimer1.SetInterval(10'000);
  main->SetWindowState(MinimisedState);
  main->Subtimer2.SetEnabled(true);
  sim.At(50, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.AtUs(100'500, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(3000);

  EXPECT_EQ(BoxTitles(), std::vector<std::string>{std::string(StopTitle)});
  EXPECT_EQ(main->Run().InvPt, Buckle);
  ExpectStoppedAndBack();
  // Not even later: no mining tick follows.
  sim.RunUntil(30'000);
  EXPECT_EQ(Timers(), TimerFlags{});
  EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos"}).empty());
}

TEST_F(StopKeyTest, InsideTheStepTwoQuestionNeitherAnswerGoesOn) {
  struct Case {
    int answer;
    TimerFlags timersAfter;
    forms::WindowState stateAfter;
  };
  // Both rows expect the same outcome: once the stop has run inside the question, OK must not
  // start step two and Cancel must not differ from it.
  const Case cases[] = {
      {IDOK, {}, NormalState},
      {IDCANCEL, {}, NormalState},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    PointAt(Rock, RockShade);
    const std::uint64_t start = sim.NowMs();
    const std::size_t boxesBefore = sim.MessageBoxes().size();
    AnswerTitle(StepTwoTitle, c.answer, 2000);  // open from start + 400 to start + 2400
    BeginStepOne();
    sim.At(start + 150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
    // 800 lies between the question's opening at 400 and its closing at 2400, so the notice nests
    // one level deeper than the question.
    sim.At(start + 800, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
    sim.RunUntil(start + 3000);

    ASSERT_EQ(sim.MessageBoxes().size(), boxesBefore + 2);
    const sim::MessageBoxRecord& question = sim.MessageBoxes()[boxesBefore];
    const sim::MessageBoxRecord& stop = sim.MessageBoxes()[boxesBefore + 1];
    EXPECT_EQ(question.title, StepTwoTitle);
    EXPECT_EQ(stop.title, StopTitle);
    EXPECT_EQ(stop.depth, question.depth + 1);
    EXPECT_EQ(timersAtOpen.back(), TimerFlags{});
    EXPECT_EQ(Timers(), c.timersAfter);
    EXPECT_EQ(main->WindowState(), c.stateAfter);
    // The stop took main out of the topmost band; Cancel puts nothing back.
    EXPECT_FALSE(sim.IsTopmost(window));
    // The checks above do not end the loop when they fail, so a timer wrongly left on is cleared
    // here and cannot disturb the next answer.
    main->Subtimer2.SetEnabled(false);
  }
}

TEST_F(StopKeyTest, TwiceInARowRunsTheWholeStopAgainOverTheFirstNotice) {
  sim.At(100, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.At(600, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(4000);

  ASSERT_EQ(StopBoxDepths(), (std::vector<int>{1, 2}));
  const auto& boxes = sim.MessageBoxes();
  EXPECT_EQ(boxes[1].openedUs, 600'000u);
  // The first notice's handler is still on the stack beneath the second, so the first cannot close
  // before it.
  EXPECT_GE(boxes[0].closedUs, boxes[1].closedUs);
  EXPECT_TRUE(looksAtOpen[1].topmost);
  const std::vector<std::string> zOrder = sim.Calls({"SetWindowPos"});
  // Two raises followed by two lowerings show that the second stop ran completely inside the
  // first. One after the other would give -1, -2, -1, -2.
  ASSERT_EQ(zOrder.size(), 4u);
  EXPECT_NE(zOrder[0].find(", -1, "), std::string::npos);
  EXPECT_NE(zOrder[1].find(", -1, "), std::string::npos);
  EXPECT_NE(zOrder[2].find(", -2, "), std::string::npos);
  EXPECT_NE(zOrder[3].find(", -2, "), std::string::npos);
  ExpectStoppedAndBack();
}

TEST_F(StopKeyTest, ASecondRunKeepsThePreviousSamplesUntilCalibrationOverwritesThem) {
  const ScreenPoint firstRock{300, 200};
  const ScreenPoint secondRock{420, 260};
  sim.Screen().Set(secondRock.x, secondRock.y, Rgb(7, 8, 9));
  PointAt(firstRock, RockShade);
  main->MainTimer1.SetInterval(60'000);
  AnswerTitle(StepTwoTitle, IDOK, 500);
  BeginStepOne();
  sim.At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });  // box 400..900
  sim.At(950, [](sim::SimDesktop& s) { s.UserMoveCursor(Buckle.x, Buckle.y); });
  sim.At(1050, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });  // step two at 1100
  sim.At(2000, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(4000);
  const RunState first = main->Run();
  ASSERT_EQ(first.InvPt, Buckle);
  ASSERT_EQ(main->CurrentPhase(), Phase::Idle);

  // Start again; step one waits for HOME and nothing is forgotten meanwhile.
  sim.At(4100, [this](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
  sim.RunUntil(6000);
  ASSERT_EQ(main->CurrentPhase(), Phase::AwaitRockSample);
  EXPECT_EQ(main->Run().RockPt, first.RockPt);
  EXPECT_EQ(main->Run().RockColor, first.RockColor);

  // Step one takes the new rock; the inventory samples stay until step two.
  sim.At(6050, [&](sim::SimDesktop& s) { s.UserMoveCursor(secondRock.x, secondRock.y); });
  sim.At(6150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
  sim.RunUntil(6300);
  EXPECT_EQ(main->Run().RockPt, secondRock);
  EXPECT_EQ(main->Run().RockColor, Rgb(7, 8, 9));
  EXPECT_EQ(main->Run().InvPt, first.InvPt);
  EXPECT_EQ(main->Run().FullCheckX, first.FullCheckX);
  EXPECT_EQ(main->Run().FullCheckY, first.FullCheckY);
  EXPECT_EQ(main->Run().EmptyColor, first.EmptyColor);
  EXPECT_EQ(main->Run().ScreenDC, first.ScreenDC);
}

// Only the stop's own hot key stops: a press of another hot key of the window reaches it as
// its event and leaves the phase as it was.
TEST_F(StopKeyTest, AHotKeyOfTheWindowWithAnotherIdLeavesThePhaseAsItWas) {
  main->Subtimer1.SetEnabled(true);
  ASSERT_EQ(sim.RegisterHotKey(window, 9, MOD_CONTROL | MOD_SHIFT, VK_S), 1);
  sim.At(50, [](sim::SimDesktop& s) {
    s.UserKeyDown(VK_CONTROL);
    s.UserKeyDown(VK_SHIFT);
    s.UserPressKey(VK_S);
    s.UserKeyUp(VK_SHIFT);
    s.UserKeyUp(VK_CONTROL);
  });
  sim.RunUntil(1000);

  ASSERT_FALSE(sim.DeliveredMessages().empty());
  EXPECT_EQ(sim.DeliveredMessages().back().msg, WM_HOTKEY);
  EXPECT_EQ(sim.DeliveredMessages().back().wParam, 9u);
  EXPECT_TRUE(StopBoxDepths().empty());
  EXPECT_TRUE(main->Subtimer1.Enabled());
  EXPECT_EQ(sim.UnregisterHotKey(window, 9), 1);
}

}  // namespace
}  // namespace orv::testing
