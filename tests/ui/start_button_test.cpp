// The Start button on the main window: the four checks with their messages and focus, and the
// start of a run (interval, Step ONE, minimise, Subtimer1) without touching any other timer.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "program_fixture.h"

namespace orv::testing {
namespace {

// Drives the main window's Start button through the simulated desktop and checks both outcomes: a
// refusal with one message box, or the start of calibration. Each test fills the two boxes through
// Type, clicks Command1, and then compares some of the message boxes, focus, window state and
// timers. SetUp has the boxes answered at once; one test replaces that with a delayed answer so it
// can look at the program while the box is open. Tests that start several runs in one program undo
// the effects by hand between cases, because the fixture is rebuilt only per test.
constexpr std::uint32_t CriticalIcon = 16;
constexpr std::uint32_t InformationIcon = 64;

class StartButtonTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    OpenMainWindow();
    // Boxes are answered with OK without delay, so the single millisecond that Click runs by
    // default is enough for the handler to finish.
    sim.AnswerMessageBoxes(IDOK, 0);
  }

  // The final move to Command1 matters for the focus checks: without it the expected box might
  // already hold the focus before the click, and the check would prove little.
  void Type(std::string_view pickaxes, std::string_view clicksPerSecond) {
    sim.UserType(Main().hWnd(), "Text2", pickaxes);
    sim.UserType(Main().hWnd(), "Text3", clicksPerSecond);
    // The user clicks Start, which takes the focus away from the boxes.
    Main().Ctl("Command1").SetFocus();
  }

  std::optional<int> FocusedControl() { return sim.FocusedControl(Main().hWnd()); }

  // A snapshot that compares as one value through the defaulted operator==. Of the intervals, only
  // MainTimer1's takes part in the comparison.
  struct TimerStates {
    bool mainTimer1, mainTimer2, subtimer1, subtimer2;
    std::uint32_t mainTimer1IntervalMs;
    friend bool operator==(const TimerStates&, const TimerStates&) = default;
  };
  TimerStates Timers() {
    // The values fill the struct by position, so their order must follow the declaration; two
    // swapped flags would still compile.
    return {
        Main().MainTimer1.Enabled(), Main().MainTimer2.Enabled(), Main().Subtimer1.Enabled(),
        Main().Subtimer2.Enabled(), Main().MainTimer1.Interval()};
  }
};

// focusBox does double duty: it names the control that must end up with the focus, and it tells
// the test which of the two typed texts that control should still hold.
struct RejectedCase {
  std::string_view pickaxes;
  std::string_view clicksPerSecond;
  std::vector<std::string_view> lines;
  std::string_view shownTitle;
  std::string_view focusBox;
};

// Puts CR LF between lines and none after the last, so "a" and "b" give "a\r\nb". The break
// depends on the text so far being non-empty, so an empty first line would add no break.
std::string Joined(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines)
    text += std::string(text.empty() ? "" : "\r\n") + std::string(line);
  return text;
}

const std::vector<std::string_view> TooManyPicksLines = {
    "You have selected too many pickaxes, you will find that you will not level fast",
    "enough with more than half your inventory full of picks. Please use between 1",
    "and 14 picks."};
const std::vector<std::string_view> TooFewPicksLines = {
    "You need to select at least one pickaxe. You cannot wield the picks."};
const std::vector<std::string_view> TooManyClicksLines = {
    "You have selected to many clicks per second. You must understand that Runescape",
    "is likely to crash if you do too many clicks per second. If you have a fast computer",
    "you will find that 9 is more than enough."};
const std::vector<std::string_view> TooFewClicksLines = {
    "You have selected less than one clicks per second. I don't know how you expect",
    "that to work. Please select a number between one and nine."};

// Each failed check shows its one message, puts the focus in its box and leaves every timer,
// the interval and the window as they were, even with a calibration step under way.
TEST_F(StartButtonTest, RejectsABadNumberWithItsMessageAndFocus) {
  const RejectedCase cases[] = {
      {"", "1", TooFewPicksLines, "Too few picks", "Text2"},
      {"14.5", "1", TooManyPicksLines, "Too many picks", "Text2"},
      {"0.9", "1", TooFewPicksLines, "Too few picks", "Text2"},
      {"20", "0", TooManyPicksLines, "Too many picks", "Text2"},
      {"4", "10", TooManyClicksLines, "Too many clicks per second", "Text3"},
      {"4", "0", TooFewClicksLines, "Orveler", "Text3"},
  };
  // 777 and an enabled Subtimer2 are markers: a handler that reset the interval or stopped the
  // calibration timer before refusing would change the snapshot.
  Main().MainTimer1.SetInterval(777);
  Main().Subtimer2.SetEnabled(true);
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(
        std::string("pickaxes \"") + std::string(c.pickaxes) + "\", clicks \"" +
        std::string(c.clicksPerSecond) + "\"");
    const TimerStates before = Timers();
    // The desktop's record of boxes grows through the loop, so each case counts from its own
    // starting size.
    const std::size_t boxesBefore = sim.MessageBoxes().size();
    Type(c.pickaxes, c.clicksPerSecond);

    Click(Main(), "Command1");

    // Must be an ASSERT, because back() on the next line needs at least one recorded box.
    ASSERT_EQ(sim.MessageBoxes().size(), boxesBefore + 1);
    const sim::MessageBoxRecord& box = sim.MessageBoxes().back();
    EXPECT_EQ(box.text, Joined(c.lines));
    EXPECT_EQ(box.title, c.shownTitle);
    EXPECT_EQ(box.style, MB_OK | CriticalIcon);
    EXPECT_EQ(box.owner, Main().hWnd());
    EXPECT_EQ(FocusedControl(), Main().Ctl(c.focusBox).Id());
    EXPECT_EQ(Main().Ctl(c.focusBox).Text(), c.focusBox == "Text2" ? c.pickaxes : c.clicksPerSecond)
        << "the text stays as typed";
    EXPECT_TRUE(Timers() == before) << "no timer or interval touched";
    EXPECT_EQ(Main().WindowState(), forms::WindowState::Normal) << "the window stays restored";
  }
}

TEST_F(StartButtonTest, StartsCalibrationWithTheStepOneInstructions) {
  Type("4 picks", "7");
  // The 500 ms delay keeps the box open at the 250 ms probe, and the click below runs for 600 ms
  // so that the answer and the rest of the handler still fall within it.
  sim.AnswerMessageBoxes(IDOK, 500);
  const std::uint64_t clickedMs = sim.NowMs();
  // While Step ONE is open the window is still restored and calibration has not begun.
  bool restoredWhileOpen = false;
  // Both flags start at the value that fails the test, so a probe that never ran could not pass
  // unnoticed.
  bool subtimer1WhileOpen = true;
  // The probe has to be scheduled before Click, since Click is what moves the simulated clock past
  // it.
  sim.At(clickedMs + 250, [&](sim::SimDesktop&) {
    restoredWhileOpen = Main().WindowState() == forms::WindowState::Normal;
    subtimer1WhileOpen = Main().Subtimer1.Enabled();
  });

  Click(Main(), "Command1", 600);

  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& box = sim.MessageBoxes()[0];
  EXPECT_EQ(
      box.text,
      Joined({
          "Please open Runescape if it's not already open (Its recommended that you use the",
          "official Runescape client. When you have logged in, put your picks in your inv ",
          "(MAKE SURE YOUR INV IS EMPTY OTHER THAN PICKS) and found a nice",
          "quiet spot to orvel: Hover your mouse over the most common (usually ",
          "brightest) color of that type of rock and press HOME on your keyboard.",
          "NOTE: DO NOT MOVE THE CLIENT AFTER THIS POINT!",
      }));
  EXPECT_EQ(box.title, "Tessik's ORVELER: Step ONE");
  EXPECT_EQ(box.style, MB_OK | InformationIcon);
  EXPECT_TRUE(restoredWhileOpen);
  EXPECT_FALSE(subtimer1WhileOpen);

  EXPECT_EQ(Main().WindowState(), forms::WindowState::Minimized);
  // 1000 / 7 is 142.86, which rounds to 143. MainTimer1 has its interval but stays off; Subtimer1
  // alone is enabled.
  EXPECT_TRUE(Timers() == (TimerStates{false, false, true, false, 143}));
}

TEST_F(StartButtonTest, SetsTheMiningIntervalFromTheClicksPerSecond) {
  const std::pair<std::string_view, std::uint32_t> cases[] = {
      {"1", 1000}, {"1.5", 667}, {"2", 500}, {"3", 333}, {"4", 250},
      {"5", 200},  {"6", 167},   {"7", 143}, {"8", 125}, {"9", 111},
  };
  for (const auto& [clicksPerSecond, intervalMs] : cases) {
    Type("4", clicksPerSecond);
    Click(Main(), "Command1");
    EXPECT_EQ(Main().MainTimer1.Interval(), intervalMs) << "clicks per second " << clicksPerSecond;
    EXPECT_FALSE(Main().MainTimer1.Enabled()) << "calibration enables it, not Start";
    // A successful start leaves Subtimer1 enabled and the window minimised, so both are put back
    // before the next case.
    Main().Subtimer1.SetEnabled(false);
    Main().SetWindowState(forms::WindowState::Normal);
  }
}

// Start pressed while a run is under way: the running phase's timer stays enabled and keeps
// ticking beside Subtimer1.
TEST_F(StartButtonTest, LeavesTheRunningPhasesTimerEnabled) {
  struct RunningCase {
    const char* name;
    // A pointer to member names a timer without needing a window, and is applied to the current
    // main window with .* in the loop.
    forms::Timer MainForm::*timer;
  };
  const RunningCase cases[] = {
      {"MainTimer1", &MainForm::MainTimer1},
      {"MainTimer2", &MainForm::MainTimer2},
      {"Subtimer2", &MainForm::Subtimer2},
  };
  for (const RunningCase& c : cases) {
    SCOPED_TRACE(c.name);
    forms::Timer& running = Main().*c.timer;
    running.SetEnabled(true);
    Type("4", "2");

    Click(Main(), "Command1");

    EXPECT_TRUE(running.Enabled());
    EXPECT_TRUE(Main().Subtimer1.Enabled());
    // 1000 / 2 = 500, set even in the case where MainTimer1 itself is the timer already running.
    EXPECT_EQ(Main().MainTimer1.Interval(), 500u);
    running.SetEnabled(false);
    Main().Subtimer1.SetEnabled(false);
    Main().SetWindowState(forms::WindowState::Normal);
  }
}

}  // namespace
}  // namespace orv::testing
