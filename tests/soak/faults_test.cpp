// The whole program against faults of its surroundings and of its user, in front of the practice
// mine, every rule checked throughout: the stop key held by another program (it still stops
// the run), a screen that cannot be read, a buckle sampled at the screen's edge, the pickaxe
// box edited during a run, the main window moved, restored and Start pressed during a run, and
// the program closed in the middle of each thing it does.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/numbers.h"
#include "practice/model/layout.h"
#include "practice/model/palette.h"
#include "program_on_mine.h"
#include "tests/practice/practice_player.h"

namespace orv::soak::testing {
namespace {

constexpr std::uint64_t MinuteMs = 60'000;
constexpr std::string_view StopText = "Orveling stopped.";

// Everything the close box must leave behind, whatever was going on.
void ExpectEverythingGivenBack(sim::SimDesktop& sim, const CheckingBackend& checks, Hwnd window) {
  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(sim.IsHotKeyRegistered(window, 0));
  EXPECT_FALSE(sim.IsHotKeyWatched(window, 0));
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);
  EXPECT_FALSE(checks.LeftArrowHeld());
  EXPECT_FALSE(sim.AcceptsHotKeyCommand(window, 0));
  // Nothing was sent to the game once the window had begun to close.
  std::optional<std::uint64_t> unloadUs;
  for (const sim::LogEntry& entry : sim.Log()) {
    if (entry.call.rfind("UnregisterHotKey", 0) == 0) unloadUs = entry.timeUs;
  }
  ASSERT_TRUE(unloadUs.has_value());
  EXPECT_LE(checks.LastInputUs(), *unloadUs);
}

using FaultTest = ProgramOnMineTest;

TEST_F(FaultTest, StopKeyHeldElsewhereWarnsAtLoadAndStillStopsTheRunWhileTheOtherProgramGetsIt) {
  SetUpProgram(QuietMine(4, 0));
  sim.HoldForeignHotKey(MOD_CONTROL, VK_S);
  MiningAsTheUserSetsItUp(4);
  ASSERT_FALSE(sim.MessageBoxes().empty());
  const sim::MessageBoxRecord& warning = sim.MessageBoxes().front();
  EXPECT_EQ(warning.title, "Orveler");
  EXPECT_EQ(warning.style, MB_OK | MB_ICONERROR);
  EXPECT_NE(warning.text.find("CTRL+S"), std::string::npos);
  EXPECT_NE(warning.text.find("still stops"), std::string::npos);

  sim.RunFor(2 * MinuteMs);
  const int minedBefore = mine->Model().Stats().oreMined;
  EXPECT_GT(minedBefore, 0);

  // CTRL+S belongs to the other program, and stops the run all the same.
  PressCtrlS();
  const std::uint64_t pressUs = sim.NowUs();
  sim.RunFor(MinuteMs);
  EXPECT_EQ(Main().CurrentPhase(), Phase::Idle);
  std::vector<const sim::MessageBoxRecord*> notices;
  for (const auto& box : sim.MessageBoxes()) {
    if (box.text == StopText) notices.push_back(&box);
  }
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_GE(notices[0]->openedUs, pressUs);
  EXPECT_LE(checks.LastInputUs(), notices[0]->openedUs);
  const int minedAtStop = mine->Model().Stats().oreMined;
  sim.RunFor(MinuteMs);
  EXPECT_EQ(mine->Model().Stats().oreMined, minedAtStop);
  EXPECT_EQ(sim.ForeignHotKeyPresses(MOD_CONTROL, VK_S), 1);

  sim.UserClose(mainWindow);
  sim.RunFor(5000);
  ExpectEverythingGivenBack(sim, checks, mainWindow);
  EXPECT_EQ(mine->Model().Stats().pickaxesDropped, 0);
}

// The message boxes shown so far whose text is `text`.
std::vector<const sim::MessageBoxRecord*> BoxesSaying(
    const sim::SimDesktop& sim, std::string_view text) {
  std::vector<const sim::MessageBoxRecord*> boxes;
  for (const auto& box : sim.MessageBoxes()) {
    if (box.text == text) boxes.push_back(&box);
  }
  return boxes;
}

constexpr std::string_view ScreenUnreadableText =
    "Orveling stopped: the screen cannot be read (is it locked?).";
constexpr std::string_view NeverFullText =
    "Orveling stopped: the inventory never reads as full; empty the last slot and press Start "
    "again.";
constexpr std::string_view CoveredText = "Orveling stopped: another window covers the game.";
// The screen may stay unreadable this long before the run stops; a bag's slots.
constexpr std::uint64_t UnreadableStopMs = 2000;
constexpr int BagSlots = 28;

TEST_F(FaultTest, NoPixelReadableEvenAtCalibrationStopsTheRunAsALockedScreen) {
  // A game window over the whole screen of which no pixel can be read: calibration binds the
  // run to it with unreadable samples, and the search that follows finds nothing but hits.
  SetUpProgram(std::nullopt);
  sim.UserOpenWindow(practice::PracticeMineProcessId, sim.ScreenRect());
  sim.Screen().Fill(PixelRect{0, 0, 1024, 768}, CLR_INVALID);
  OpenMainWindow();
  StartAndCalibrate({300, 300}, {888, 420});
  ASSERT_TRUE(Main().MainTimer1.Enabled());
  EXPECT_EQ(Main().Run().RockColor, CLR_INVALID);
  EXPECT_EQ(Main().Run().EmptyColor, CLR_INVALID);
  const std::uint64_t miningUs = sim.NowUs();

  sim.RunFor(MinuteMs);
  EXPECT_EQ(Main().CurrentPhase(), Phase::Idle);
  const auto notices = BoxesSaying(sim, ScreenUnreadableText);
  ASSERT_EQ(notices.size(), 1u);
  // The first tick comes one interval after calibration (at most a second at one click per
  // second); the stop at the first input once the screen has been unreadable for two seconds.
  EXPECT_LE(
      notices[0]->openedUs, miningUs + (1000 + UnreadableStopMs) * 1000 +
                                static_cast<std::uint64_t>(StopBoundMs(RealisticCosts) * 1000));
  EXPECT_LE(checks.LastInputUs(), notices[0]->openedUs);
  // No menu option ever shows, so nothing is chosen, and the inventory never counted as full.
  EXPECT_EQ(checks.Counts().handOvers, 0u);
  EXPECT_EQ(MouseEvents(MOUSEEVENTF_LEFTDOWN), 0);
  sim.UserClose(mainWindow);
  sim.RunFor(5000);
  ExpectEverythingGivenBack(sim, checks, mainWindow);
}

TEST_F(FaultTest, BuckleSampledAtTheScreensFootNeverCountsTheInventoryFullAndStopsAfterThreeBags) {
  // Almost full at the start: a real buckle sample would hand over to dropping within seconds.
  SetUpProgram(QuietMine(4, 22));
  mine->Model().KeepLogInMemory(true);
  OpenMainWindow();
  const std::optional<ScreenPoint> ore = FindOrePixel(mine->Model());
  ASSERT_TRUE(ore.has_value());
  const ScreenPoint nearTheFoot{888, 730};  // the full-check point (951, 992) lies off the screen
  StartAndCalibrate(*ore, nearTheFoot);
  ASSERT_TRUE(Main().MainTimer1.Enabled());
  EXPECT_EQ(Main().Run().FullCheckY, 992);
  EXPECT_EQ(Main().Run().EmptyColor, CLR_INVALID);

  sim.RunFor(40 * MinuteMs);
  EXPECT_EQ(mine->Model().FreeSlots(), 0);   // the mine's inventory is full ...
  EXPECT_EQ(checks.Counts().handOvers, 0u);  // ... and the tool never knows
  EXPECT_EQ(checks.Counts().dropTicks, 0u);
  EXPECT_EQ(mine->Model().Stats().oreDropped, 0);
  EXPECT_EQ(mine->Model().Stats().pickaxesDropped, 0);
  // Three bags' worth of options chosen (at up to four an ore, the read-mes' 336) without the
  // bag reading full, and the run stops with its reason; nothing reaches the game after it.
  EXPECT_EQ(Main().CurrentPhase(), Phase::Idle);
  const auto notices = BoxesSaying(sim, NeverFullText);
  ASSERT_EQ(notices.size(), 1u);
  int optionsChosen = 0;
  for (const auto& line : practice::testing::Lines(mine->Model(), "game", "option")) {
    if (line.fields.at("target") == "rock") ++optionsChosen;
  }
  EXPECT_EQ(optionsChosen, 3 * BagSlots * 4);
  EXPECT_LE(checks.LastInputUs(), notices[0]->openedUs);
}

// The pickaxe box (and the clicks box) edited while mining runs: what the next drop pass makes
// of it.
struct EditedCountCase {
  const char* name;
  const char* text;
  std::optional<int> firstSlotDropped;  // none: the pass ends at once, nothing is clicked
  bool validCount;                      // a count the Start checks would take (1 to 14)
  friend void PrintTo(const EditedCountCase& c, std::ostream* os) { *os << c.name; }
};

class EditedCountTest : public ProgramOnMineTest,
                        public ::testing::WithParamInterface<EditedCountCase> {};

TEST_P(EditedCountTest, DropPassStaysOnTheGridAndAboveAValidCount) {
  const EditedCountCase& c = GetParam();
  checks.SetExpectations(Expectations{.startOnlyWhenIdle = true, .pickaxeTextValid = false});
  // One pickaxe, the inventory one ore short of full: the first ore starts a pass.
  constexpr int StartedPickaxes = 1;
  SetUpProgram(QuietMine(StartedPickaxes, 26));
  mine->Model().KeepLogInMemory(true);
  MiningAsTheUserSetsItUp(StartedPickaxes);
  // Every click in the inventory lands on a slot point or its drop option; a valid count typed
  // in the box keeps its slots from being right-clicked, and anything below one keeps the
  // count the run was started with.
  scene->Expect(
      mine->Model().Buckle(), c.validCount ? forms::CInt(forms::Val(c.text)) : StartedPickaxes);
  Type("Text2", c.text);
  // The clicks per second are read by Start only: the same text there changes nothing.
  const std::uint32_t intervalMs = Main().MainTimer1.Interval();
  Type("Text3", c.text);
  const std::uint64_t typedMs = sim.NowMs();

  sim.RunFor(3 * MinuteMs);
  EXPECT_GE(checks.Counts().handOvers, 1u);
  std::optional<int> firstSlot;
  for (const auto& line : practice::testing::Lines(mine->Model(), "game", "slot-click")) {
    if (line.timeMs >= static_cast<double>(typedMs) && line.fields.at("button") == "right") {
      firstSlot = line.Int("slot");
      break;
    }
  }
  EXPECT_EQ(firstSlot, c.firstSlotDropped);
  EXPECT_EQ(Main().MainTimer1.Interval(), intervalMs);
  if (!c.firstSlotDropped) {
    EXPECT_EQ(Main().Run().DropSlot, 32767);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditedCountTest,
    ::testing::Values(
        EditedCountCase{"huge", "99999999999", std::nullopt, false},
        EditedCountCase{"negative", "-3", 1, false}, EditedCountCase{"empty", "", 1, false},
        EditedCountCase{"not_a_number", "picks", 1, false},
        EditedCountCase{"fraction_rounding_down", "2.5", 2, true},
        EditedCountCase{"fraction_rounding_up", "6.5", 6, true},
        EditedCountCase{"larger_count", "14", 14, true}),
    [](const ::testing::TestParamInfo<EditedCountCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(FaultTest, WindowMovedRestoredAndStartPressedDuringARunLeaveTheRunAndTheStopInPlace) {
  checks.SetExpectations(Expectations{.startOnlyWhenIdle = false, .pickaxeTextValid = true});
  SetUpProgram(QuietMine(4, 0));
  MiningAsTheUserSetsItUp(4);
  sim.RunFor(MinuteMs);

  // The user drags the window elsewhere and brings it up from the taskbar, at the screen's foot
  // right of the game view, below the inventory and its menus, where it covers nothing the run
  // points at: the tool mines on.
  constexpr std::int32_t AsideX = 780, AsideY = 730;
  sim.UserMoveWindow(mainWindow, AsideX, AsideY);
  sim.UserRestore(mainWindow);
  const int minedBeforeStart = mine->Model().Stats().oreMined;
  sim.RunFor(MinuteMs);
  EXPECT_GT(mine->Model().Stats().oreMined, minedBeforeStart);

  // Start during the run: its instructions, then step one waits beside the mining.
  sim.UserClick(mainWindow, "Command1");
  sim.RunFor(BoxAnswerMs + 300);
  EXPECT_TRUE(Main().Subtimer1.Enabled());
  EXPECT_TRUE(Main().MainTimer1.Enabled() || Main().MainTimer2.Enabled());
  const int minedAfterStart = mine->Model().Stats().oreMined;
  sim.RunFor(MinuteMs);
  EXPECT_GT(mine->Model().Stats().oreMined, minedAfterStart);

  // The stop turns everything off and brings the window up where the user left it.
  sim.ClearLog();
  PressCtrlS();
  sim.RunFor(5000);
  EXPECT_EQ(Main().CurrentPhase(), Phase::Idle);
  const PixelRect outer = sim.GetWindowRectPx(mainWindow);
  EXPECT_EQ(outer.left, AsideX);
  EXPECT_EQ(outer.top, AsideY);
  const std::string rect = std::to_string(outer.left) + ", " + std::to_string(outer.top) + ", " +
                           std::to_string(outer.Width()) + ", " + std::to_string(outer.Height()) +
                           ", 0)";
  EXPECT_EQ(
      sim.Calls({"SetWindowPos"}),
      (std::vector<std::string>{
          "SetWindowPos(" + std::to_string(mainWindow) + ", -1, " + rect,
          "SetWindowPos(" + std::to_string(mainWindow) + ", -2, " + rect}));
  sim.UserClose(mainWindow);
  sim.RunFor(5000);
  ExpectEverythingGivenBack(sim, checks, mainWindow);
}

TEST_F(FaultTest, MainWindowRestoredOverTheInventoryStopsTheRunBeforeAnyClickLandsInIt) {
  // Nearly full: the first ore starts a drop pass over the slots the window now covers.
  SetUpProgram(QuietMine(4, 20));
  MiningAsTheUserSetsItUp(4);
  sim.RunFor(5000);
  const ScreenPoint b = mine->Model().Buckle();
  const ScreenPoint firstDropped = practice::SlotPoint(b, 4);
  sim.UserMoveWindow(mainWindow, firstDropped.x - 40, firstDropped.y - 30);
  sim.UserRestore(mainWindow);
  sim.RunFor(3 * MinuteMs);

  EXPECT_EQ(Main().CurrentPhase(), Phase::Idle);
  const auto notices = BoxesSaying(sim, CoveredText);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_LE(checks.LastInputUs(), notices[0]->openedUs);
  EXPECT_EQ(mine->Model().Stats().oreDropped, 0);
  EXPECT_EQ(mine->Model().Stats().pickaxesDropped, 0);
}

// The close box at the first moment `due` holds, checked every few milliseconds after `setUp`.
struct ClosingCase {
  const char* name;
  std::function<void(ProgramOnMineTest&)> setUp;
  std::function<bool(ProgramOnMineTest&)> due;
  friend void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }
};

class ClosingTest : public ProgramOnMineTest, public ::testing::WithParamInterface<ClosingCase> {
 public:
  using ProgramOnMineTest::MiningAsTheUserSetsItUp;
  using ProgramOnMineTest::OpenMainWindow;
  using ProgramOnMineTest::PointAndPressHome;
  using ProgramOnMineTest::PressCtrlS;
  using ProgramOnMineTest::Type;
  sim::SimDesktop& Sim() { return sim; }
  practice::PracticeModel& Model() { return mine->Model(); }
  MainForm& TheMain() { return Main(); }
  OrvelerProgram& Program() { return *program; }
  Hwnd Window() const { return mainWindow; }
};

bool BoxOpen(ProgramOnMineTest& t, std::string_view title) {
  for (const auto& box : static_cast<ClosingTest&>(t).Sim().MessageBoxes()) {
    if (box.title == title && box.closedUs == 0) return true;
  }
  return false;
}

bool MenuOpenOn(ProgramOnMineTest& t, practice::MenuTarget target) {
  const auto& menu = static_cast<ClosingTest&>(t).Model().OpenMenu();
  return menu.has_value() && menu->target == target;
}

TEST_P(ClosingTest, GivesEverythingBackAndEndsTheProgram) {
  const ClosingCase& c = GetParam();
  SetUpProgram(QuietMine(4, 20));
  sim.AnswerMessageBoxes(IDOK, 3000);  // boxes stay open long enough to close the window under them
  c.setUp(*this);
  std::optional<std::uint64_t> closedAtMs;
  std::function<void(sim::SimDesktop&)> poll = [&](sim::SimDesktop& s) {
    if (closedAtMs || s.ProgramEnded()) return;
    if (c.due(*this)) {
      closedAtMs = s.NowMs();
      s.UserClose(mainWindow);
      return;
    }
    s.At(s.NowMs() + 5, poll);
  };
  sim.At(sim.NowMs() + 5, poll);
  sim.RunFor(5 * MinuteMs);
  ASSERT_TRUE(closedAtMs.has_value()) << "the moment to close never came";
  ExpectEverythingGivenBack(sim, checks, mainWindow);
  EXPECT_EQ(mine->Model().Stats().pickaxesDropped, 0);
}

void Mining(ProgramOnMineTest& t) { static_cast<ClosingTest&>(t).MiningAsTheUserSetsItUp(4); }

INSTANTIATE_TEST_SUITE_P(
    WhileTheProgram, ClosingTest,
    ::testing::Values(
        ClosingCase{
            "ShowsTheStepOneInstructions",
            [](ProgramOnMineTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.OpenMainWindow();
              c.Sim().UserClick(c.Window(), "Command1");
            },
            [](ProgramOnMineTest& t) { return BoxOpen(t, "Tessik's ORVELER: Step ONE"); }},
        ClosingCase{
            "AsksTheStepTwoQuestion",
            [](ProgramOnMineTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.OpenMainWindow();
              c.Sim().UserClick(c.Window(), "Command1");
              c.Sim().RunFor(3500);
              // HOME as scripted input: the question then opens inside the loop below.
              const ScreenPoint ore = *FindOrePixel(c.Model());
              c.Sim().At(c.Sim().NowMs() + 10, [ore](sim::SimDesktop& s) {
                s.UserMoveCursor(ore.x, ore.y);
                s.UserKeyDown(VK_HOME);
              });
              c.Sim().At(c.Sim().NowMs() + 200, [](sim::SimDesktop& s) { s.UserKeyUp(VK_HOME); });
            },
            [](ProgramOnMineTest& t) { return BoxOpen(t, "Tessik's ORVELER: Step TWO"); }},
        ClosingCase{
            "WaitsOnARocksMenu", Mining,
            [](ProgramOnMineTest& t) { return MenuOpenOn(t, practice::MenuTarget::Rock); }},
        ClosingCase{
            "TurnsTheCamera", Mining,
            [](ProgramOnMineTest& t) {
              return static_cast<ClosingTest&>(t).Sim().KeyDown(VK_LEFT) != 0;
            }},
        ClosingCase{
            "DropsASlot", Mining,
            [](ProgramOnMineTest& t) { return MenuOpenOn(t, practice::MenuTarget::Slot); }},
        ClosingCase{
            "ShowsTheStopNotice",
            [](ProgramOnMineTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.MiningAsTheUserSetsItUp(4);
              c.Sim().RunFor(20'000);
              c.PressCtrlS();
            },
            [](ProgramOnMineTest& t) { return BoxOpen(t, "Tessik's orveler"); }},
        ClosingCase{
            "MinesWithTheGuideOpen",
            [](ProgramOnMineTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.MiningAsTheUserSetsItUp(4);
              c.Sim().UserClick(c.Window(), "Command2");
              // The guide opens in front of the game; the user puts it at the screen's foot,
              // beside the inventory, where the run points at nothing.
              c.Sim().RunFor(50);
              c.Sim().UserMoveWindow(c.Program().Help().hWnd(), 780, 730);
            },
            [](ProgramOnMineTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              return c.Program().Help().IsLoaded() && c.Model().Stats().oreMined >= 2;
            }}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::soak::testing
