// CTRL+S while another program holds it as its hot key: Load warns once and watches the key
// instead, and each press then stops a run just as the hot key does, while it still reaches
// the other program; Unload takes the watch away.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run_fixture.h"

namespace orv::testing {
namespace {

constexpr Colorref NowhereShade = Rgb(1, 2, 3);
constexpr ScreenPoint Rock{300, 200};
constexpr ScreenPoint Buckle{500, 400};
constexpr std::string_view WarningTitle = "Orveler";

bool Says(const std::string& text, std::string_view words) {
  return text.find(words) != std::string::npos;
}

// main loaded while another program holds CTRL+S; the warning it brings is answered at once.
class HeldStopKeyTest : public RunTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sim.HoldForeignHotKey(MOD_CONTROL, VK_S);
    AnswerTitle(WarningTitle, IDOK, 0);
    sim.SetMessageBoxPolicy([this](const sim::MessageBoxRecord& box) { return Answer(box); });
    if (refuseWatches_) sim.RefuseHotKeyWatches();
    main->Show();
    window = main->hWnd();
  }

  int OtherProgramsPresses() const { return sim.ForeignHotKeyPresses(MOD_CONTROL, VK_S); }

  std::vector<const sim::MessageBoxRecord*> StopNotices() const {
    std::vector<const sim::MessageBoxRecord*> notices;
    for (const auto& box : sim.MessageBoxes()) {
      if (box.title == StopTitle) notices.push_back(&box);
    }
    return notices;
  }

  void CalibrateForMining() {
    const ScreenPoint fullCheck = FullCheckPointOf(Buckle);
    Calibrate(
        *main, {.rock = Rock,
                .rockColor = NowhereShade,
                .buckle = Buckle,
                .emptyColor = sim.Screen().At(fullCheck.x, fullCheck.y)});
  }

  void ExpectStoppedAndBack() {
    EXPECT_EQ(Timers(), TimerFlags{});
    EXPECT_EQ(main->WindowState(), NormalState);
    EXPECT_FALSE(sim.IsTopmost(window));
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(sim.FocusedWindow(), window);
  }

  bool refuseWatches_ = false;
};

TEST_F(HeldStopKeyTest, LoadWatchesTheKeyThenWarnsOnceOfWhatStillStopsTheTool) {
  const std::string h = std::to_string(window);
  const std::vector<std::string> load =
      sim.Calls({"RegisterHotKey", "WatchHotKey", "MessageBox"});
  ASSERT_EQ(load.size(), 3u) << sim.LogText();
  EXPECT_EQ(load[0], "RegisterHotKey(" + h + ", 0, 2, 83) = 0");
  EXPECT_EQ(load[1], "WatchHotKey(" + h + ", 0, 2, 83) = 1");
  // The warning comes last: while the user reads it CTRL+S already stops the tool.
  EXPECT_EQ(load[2].rfind("MessageBox(", 0), 0u);
  EXPECT_TRUE(sim.IsHotKeyWatched(window, 0));
  EXPECT_FALSE(sim.IsHotKeyRegistered(window, 0));

  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& warning = sim.MessageBoxes()[0];
  EXPECT_EQ(warning.title, WarningTitle);
  EXPECT_EQ(warning.style, MB_OK | MB_ICONERROR);
  const std::string& text = warning.text;
  EXPECT_TRUE(Says(text, "CTRL+S is also taken by another program")) << text;
  EXPECT_TRUE(Says(text, "still stops on CTRL+S")) << text;
  EXPECT_TRUE(Says(text, "reaches that program too")) << text;
  EXPECT_TRUE(Says(text, "corner of the screen")) << text;
  EXPECT_TRUE(Says(text, "closing the Orveler")) << text;
  EXPECT_FALSE(Says(text, "cannot stop")) << text;
}

TEST_F(HeldStopKeyTest, InEveryPhaseEachPressStopsAndStillReachesTheOtherProgram) {
  struct Case {
    const char* phase;
    TimerFlags enabled;
  };
  const Case cases[] = {
      {"idle", {}},
      {"step one", {false, false, true, false}},
      {"step two", {false, false, false, true}},
      {"mining", {true, false, false, false}},
      {"dropping", {false, true, false, false}},
  };
  int presses = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    CalibrateForMining();
    main->MainTimer1.SetInterval(200);  // a tick left on would come at once after the stop
    main->SetWindowState(MinimisedState);
    const std::uint64_t start = sim.NowMs();
    sim.ClearLog();
    main->MainTimer1.SetEnabled(c.enabled.mainTimer1);
    main->MainTimer2.SetEnabled(c.enabled.mainTimer2);
    main->Subtimer1.SetEnabled(c.enabled.subtimer1);
    main->Subtimer2.SetEnabled(c.enabled.subtimer2);
    sim.At(start + 50, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
    const std::size_t noticesBefore = StopNotices().size();
    sim.RunUntil(start + 5000);

    ASSERT_EQ(StopNotices().size(), noticesBefore + 1);
    const sim::MessageBoxRecord& notice = *StopNotices().back();
    EXPECT_EQ(notice.text, StopText);
    EXPECT_EQ(notice.style, MB_ICONINFORMATION);
    EXPECT_EQ(notice.openedUs, (start + 50) * 1000);
    EXPECT_EQ(notice.depth, 1);
    EXPECT_EQ(timersAtOpen.back(), TimerFlags{});
    EXPECT_EQ(looksAtOpen.back().state, NormalState);
    EXPECT_TRUE(looksAtOpen.back().topmost);
    ExpectStoppedAndBack();
    EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos"}).empty());
    EXPECT_EQ(OtherProgramsPresses(), ++presses);
  }
}

TEST_F(HeldStopKeyTest, DuringAMiningTicksYieldsTheTickEndsWithoutClickOrTurn) {
  CalibrateForMining();
  // Each yield takes 10 us, so a search without result runs 108 ms: 1000 ms to 1108 ms.
  sim.SetCosts(sim::SimCosts{10, 0, 0});
  main->MainTimer1.SetInterval(1000);
  main->SetWindowState(MinimisedState);
  main->MainTimer1.SetEnabled(true);
  sim.ClearLog();
  sim.At(1050, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(6000);

  ASSERT_EQ(StopNotices().size(), 1u);
  EXPECT_EQ(StopNotices()[0]->openedUs / 1000, 1050u);
  ExpectStoppedAndBack();
  EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos"}).empty());
  EXPECT_EQ(OtherProgramsPresses(), 1);
}

TEST_F(HeldStopKeyTest, OnlyCtrlSItselfStops) {
  BeginStepOne();
  sim.At(50, [](sim::SimDesktop& s) {
    s.UserKeyDown(VK_CONTROL);
    s.UserKeyDown(VK_SHIFT);
    s.UserPressKey(VK_S);
    s.UserKeyUp(VK_SHIFT);
    s.UserKeyUp(VK_CONTROL);
  });
  sim.At(100, [](sim::SimDesktop& s) { s.UserPressKey(VK_S); });
  sim.RunUntil(2000);
  EXPECT_TRUE(StopNotices().empty());
  EXPECT_EQ(Timers(), (TimerFlags{false, false, true, false}));
}

TEST_F(HeldStopKeyTest, ClosingTakesTheWatchAwaySoCtrlSThenGoesOnlyToTheOtherProgram) {
  BeginStepOne();
  sim.ClearLog();
  sim.At(100, [this](sim::SimDesktop& s) { s.UserClose(window); });
  sim.RunUntil(2000);
  sim.UserPressCtrlS();

  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(sim.IsHotKeyWatched(window, 0));
  const std::string h = std::to_string(window);
  EXPECT_EQ(
      sim.Calls({"UnregisterHotKey", "UnwatchHotKey"}),
      (std::vector<std::string>{
          "UnregisterHotKey(" + h + ", 0) = 0", "UnwatchHotKey(" + h + ", 0) = 1"}));
  EXPECT_TRUE(StopNotices().empty());
  EXPECT_EQ(OtherProgramsPresses(), 1);
}

// A desktop whose keyboard cannot be watched either: the warning says what else stops a run,
// and does not promise CTRL+S.
class UnwatchableStopKeyTest : public HeldStopKeyTest {
 protected:
  void SetUp() override {
    refuseWatches_ = true;
    HeldStopKeyTest::SetUp();
  }
};

TEST_F(UnwatchableStopKeyTest, WarnsThatCtrlSCannotStopAndNamesTheOtherWays) {
  const std::string h = std::to_string(window);
  EXPECT_EQ(
      sim.Calls({"WatchHotKey"}), std::vector<std::string>{"WatchHotKey(" + h + ", 0, 2, 83) = 0"});
  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& warning = sim.MessageBoxes()[0];
  EXPECT_EQ(warning.title, WarningTitle);
  EXPECT_EQ(warning.style, MB_OK | MB_ICONERROR);
  EXPECT_TRUE(Says(warning.text, "cannot stop")) << warning.text;
  EXPECT_TRUE(Says(warning.text, "corner of the screen")) << warning.text;
  EXPECT_TRUE(Says(warning.text, "closing the Orveler window")) << warning.text;
  EXPECT_FALSE(Says(warning.text, "still stops")) << warning.text;

  BeginStepOne();
  sim.At(100, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(2000);
  EXPECT_TRUE(StopNotices().empty());
  EXPECT_EQ(OtherProgramsPresses(), 1);
}

}  // namespace
}  // namespace orv::testing
