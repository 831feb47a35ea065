// CTRL+S while a box of ours is open: the box leaves the screen before the stop notice comes,
// answered as its close box would answer it, and its handler starts nothing; the notice is the
// only box on the screen, and after its OK none is left.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace orv::testing {
namespace {

constexpr ScreenPoint Rock{300, 200};
constexpr Colorref RockShade = Rgb(120, 80, 40);
constexpr std::uint32_t BoxAnswerMs = 2000;   // the user would answer the first box this late
constexpr std::uint64_t StopMs = 800;         // CTRL+S, with the first box open
constexpr std::uint64_t SecondStopMs = 1300;  // CTRL+S again, with the first notice open
constexpr std::uint64_t WatchedUntilMs = 6000;
static_assert(StopMs < BoxAnswerMs && SecondStopMs < StopMs + 1000 && BoxAnswerMs < WatchedUntilMs);

constexpr std::string_view TooFewPicksTitle = "Too few picks";
constexpr Colorref NowhereShade = Rgb(1, 2, 3);  // on no pixel of the screen
constexpr ScreenPoint Buckle{500, 400};
constexpr std::int32_t FullCheckDx = 63, FullCheckDy = 262;
// Start, with 3 clicks a second typed, paces mining at 333 ms under the box. A search that
// finds nothing yields before each of its probes, 40 us a yield here: the tick that begins at
// 433 ms is still searching at StopMs, so CTRL+S comes in one of its yields, nested in the
// box's loop (the tick due at 766 ms is dropped while it runs).
constexpr std::uint64_t StartClickMs = 100;
constexpr std::string_view ClicksPerSecondTyped = "3";
constexpr std::uint64_t TypedMiningIntervalMs = 333;
constexpr std::uint32_t YieldUs = 40;
constexpr std::uint64_t ProbeYields = 10'800;  // 60 radii x 180 angles
static_assert(
    StartClickMs + TypedMiningIntervalMs < StopMs &&
    StopMs < StartClickMs + TypedMiningIntervalMs + ProbeYields * YieldUs / 1000);

class StopClosesBoxesTest;

// A box of ours open when CTRL+S comes.
struct OpenBoxCase {
  const char* name;
  std::function<void(StopClosesBoxesTest&)> open;  // makes the box open before StopMs
  std::string_view title;                          // of the box
  int closedAs;                                    // what its MessageBox returns after the stop
  friend void PrintTo(const OpenBoxCase& c, std::ostream* os) { *os << c.name; }
};

class StopClosesBoxesTest : public RunTest, public ::testing::WithParamInterface<OpenBoxCase> {
 public:
  using RunTest::BeginStepOne;
  using RunTest::PointAt;
  sim::SimDesktop& Sim() { return sim; }
  MainForm& Main() { return *main; }
  Hwnd Window() const { return window; }

 protected:
  void SetUp() override {
    RunTest::SetUp();
    // Every box is answered late, the notice after a second; what is on the screen is noted
    // as each notice opens.
    for (std::string_view title : {StepOneTitle, StepTwoTitle, TooFewPicksTitle})
      AnswerTitle(title, IDOK, BoxAnswerMs);
    sim.SetMessageBoxPolicy([this](const sim::MessageBoxRecord& box) {
      if (box.text == StopText) boxesOnScreenAtNotice.push_back(sim.OpenMessageBoxCount());
      return Answer(box);
    });
  }

  void ExpectTheNoticeAloneThenNoBox(const OpenBoxCase& c, std::size_t notices) {
    const auto& boxes = sim.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1 + notices) << sim.LogText();
    const sim::MessageBoxRecord& first = boxes[0];
    EXPECT_EQ(first.title, c.title);
    // Off the screen at the stop, before the notice; not an answer of the user's.
    EXPECT_TRUE(first.closedByProgram);
    EXPECT_EQ(first.closedUs, StopMs * 1000);
    EXPECT_EQ(first.result, c.closedAs);
    for (std::size_t i = 1; i <= notices; ++i) {
      EXPECT_EQ(boxes[i].text, StopText);
      EXPECT_GE(boxes[i].openedUs, first.closedUs);
      EXPECT_FALSE(boxes[i].closedByProgram) << "a notice is left to its OK";
    }
    // As each notice opened, the boxes on the screen were only the notices before it.
    std::vector<int> expected;
    for (std::size_t i = 0; i < notices; ++i) expected.push_back(static_cast<int>(i));
    EXPECT_EQ(boxesOnScreenAtNotice, expected);
    // After the notices' OK nothing is left, and the closed box started nothing.
    EXPECT_EQ(sim.OpenMessageBoxCount(), 0);
    for (const auto& box : boxes) EXPECT_NE(box.closedUs, 0u) << box.title;
    EXPECT_EQ(Timers(), TimerFlags{});
    EXPECT_EQ(main->WindowState(), NormalState);
    EXPECT_FALSE(sim.IsTopmost(window));
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(sim.FocusedWindow(), window);
    EXPECT_TRUE(
        CallsFrom(StopMs, {"mouse_event", "keybd_event", "SetCursorPos", "StartTimer"}).empty());
  }

  std::vector<int> boxesOnScreenAtNotice;
};

const OpenBoxCase OpenBoxCases[] = {
    {"step_one_instructions",
     [](StopClosesBoxesTest& test) {
       const Hwnd window = test.Window();
       test.Sim().At(
           StartClickMs, [window](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
     },
     StepOneTitle, IDOK},
    {"rejected_start",
     [](StopClosesBoxesTest& test) {
       const Hwnd window = test.Window();
       test.Sim().At(StartClickMs, [window](sim::SimDesktop& s) {
         s.UserType(window, "Text2", "0");
         s.UserClick(window, "Command1");
       });
     },
     TooFewPicksTitle, IDOK},
    {"step_one_instructions_over_a_mining_tick",
     [](StopClosesBoxesTest& test) {
       Calibrate(
           test.Main(),
           {.rock = Rock,
            .rockColor = NowhereShade,
            .buckle = Buckle,
            .emptyColor = test.Sim().Screen().At(Buckle.x + FullCheckDx, Buckle.y + FullCheckDy)});
       test.Sim().SetCosts({.doEventsUs = YieldUs});
       test.Main().MainTimer1.SetEnabled(true);
       const Hwnd window = test.Window();
       test.Sim().At(StartClickMs, [window](sim::SimDesktop& s) {
         s.UserType(window, "Text3", ClicksPerSecondTyped);
         s.UserClick(window, "Command1");
       });
     },
     StepOneTitle, IDOK},
    {"step_two_question_in_step_ones_tick",
     [](StopClosesBoxesTest& test) {
       test.PointAt(Rock, RockShade);
       test.BeginStepOne();
       test.Sim().At(150, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
     },
     StepTwoTitle, IDCANCEL},
};

TEST_P(StopClosesBoxesTest, TheNoticeIsTheOnlyBoxAndAfterItsOkNoneIsLeft) {
  const OpenBoxCase& c = GetParam();
  c.open(*this);
  sim.At(StopMs, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(WatchedUntilMs);
  ExpectTheNoticeAloneThenNoBox(c, 1);
}

// A second stop inside the first notice runs the whole stop again, its notice over the first;
// the box that was open before them is closed once.
TEST_P(StopClosesBoxesTest, ASecondStopLeavesTheFirstNoticeAndShowsItsOwnOverIt) {
  const OpenBoxCase& c = GetParam();
  c.open(*this);
  sim.At(StopMs, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.At(SecondStopMs, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(WatchedUntilMs);
  ExpectTheNoticeAloneThenNoBox(c, 2);
  EXPECT_EQ(sim.MessageBoxes()[2].depth, sim.MessageBoxes()[1].depth + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StopClosesBoxesTest, ::testing::ValuesIn(OpenBoxCases),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::testing
