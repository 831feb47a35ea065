// The stop switch run from outside (`orveler --stop`, `Orveler.exe /stop`): Load offers the
// stop's hot key to it and Unload takes it back; the command then stops a run in every phase as
// CTRL+S does, as the same hot-key event of the window, whoever holds CTRL+S and even where the key
// cannot be watched: the same notice at once, the timers off, nothing sent after it.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run_fixture.h"

namespace orv::testing {
namespace {

constexpr Colorref NowhereShade = Rgb(1, 2, 3);
constexpr ScreenPoint Rock{300, 200};
constexpr ScreenPoint Buckle{500, 400};
constexpr std::string_view KeyWarningTitle = "Orveler";
constexpr int StopHotKeyId = 0;  // the stop's hot key, registered by Load as the id 0

// Who has CTRL+S while main loads.
enum class StopKey { Ours, HeldAndWatched, HeldUnwatchable };

const char* NameOf(StopKey key) {
  switch (key) {
    case StopKey::Ours: return "Ours";
    case StopKey::HeldAndWatched: return "HeldAndWatched";
    case StopKey::HeldUnwatchable: return "HeldUnwatchable";
  }
  return "";
}
void PrintTo(StopKey key, std::ostream* os) { *os << NameOf(key); }

class StopCommandTest : public RunTest, public ::testing::WithParamInterface<StopKey> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (GetParam() != StopKey::Ours) sim.HoldForeignHotKey(MOD_CONTROL, VK_S);
    if (GetParam() == StopKey::HeldUnwatchable) sim.RefuseHotKeyWatches();
    AnswerTitle(KeyWarningTitle, IDOK, 0);
    sim.SetMessageBoxPolicy([this](const sim::MessageBoxRecord& box) { return Answer(box); });
    main->Show();
    window = main->hWnd();
    RockSampledOn(*main, game);
  }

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
};

TEST_P(StopCommandTest, LoadOffersTheStopKeyToTheCommandAndUnloadTakesItBack) {
  const std::string h = std::to_string(window);
  // The same id and combination as the hot key's, before the stop's procedure is in place
  // with nothing of the program running in between.
  EXPECT_EQ(
      sim.Calls({"AcceptHotKeyCommand"}),
      (std::vector<std::string>{"AcceptHotKeyCommand(" + h + ", 0, 2, 83) = 1"}));
  EXPECT_TRUE(sim.AcceptsHotKeyCommand(window, StopHotKeyId));

  sim.ClearLog();
  sim.At(100, [this](sim::SimDesktop& s) { s.UserClose(window); });
  sim.RunUntil(2000);
  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_EQ(
      sim.Calls({"RefuseHotKeyCommand"}),
      (std::vector<std::string>{"RefuseHotKeyCommand(" + h + ", 0) = 1"}));
  // The switch then finds no Orveler to stop.
  EXPECT_FALSE(sim.UserRunsHotKeyCommand());
  EXPECT_TRUE(StopNotices().empty());
}

TEST_P(StopCommandTest, InEveryPhaseTheCommandStopsAsCtrlSDoes) {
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
    bool reached = false;
    sim.At(start + 50, [&reached](sim::SimDesktop& s) { reached = s.UserRunsHotKeyCommand(); });
    const std::size_t noticesBefore = StopNotices().size();
    const std::size_t hotKeysBefore = sim.DeliveredMessages().size();
    sim.RunUntil(start + 5000);

    EXPECT_TRUE(reached);
    ASSERT_EQ(StopNotices().size(), noticesBefore + 1);
    const sim::MessageBoxRecord& notice = *StopNotices().back();
    EXPECT_EQ(notice.text, StopText);
    EXPECT_EQ(notice.style, MB_ICONINFORMATION);
    EXPECT_EQ(notice.openedUs, (start + 50) * 1000);
    EXPECT_EQ(notice.depth, 1);
    EXPECT_EQ(timersAtOpen.back(), TimerFlags{});
    EXPECT_EQ(looksAtOpen.back().state, NormalState);
    EXPECT_TRUE(looksAtOpen.back().topmost);
    EXPECT_EQ(Timers(), TimerFlags{});
    EXPECT_EQ(main->WindowState(), NormalState);
    EXPECT_FALSE(sim.IsTopmost(window));
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(sim.FocusedWindow(), window);
    EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos"}).empty());
    // It came as the hot key's own message, through the stop's procedure to the runtime's.
    ASSERT_GT(sim.DeliveredMessages().size(), hotKeysBefore);
    EXPECT_EQ(sim.DeliveredMessages().back().msg, WM_HOTKEY);
    EXPECT_EQ(sim.DeliveredMessages().back().wParam, static_cast<WParam>(StopHotKeyId));
    // The other program's CTRL+S was never pressed.
    EXPECT_EQ(sim.ForeignHotKeyPresses(MOD_CONTROL, VK_S), 0);
  }
}

TEST_P(StopCommandTest, DuringAMiningTicksYieldsTheTickEndsWithoutClickOrTurn) {
  CalibrateForMining();
  // Each yield takes 10 us, so a search without result runs 108 ms: 1000 ms to 1108 ms.
  sim.SetCosts(sim::SimCosts{10, 0, 0});
  main->MainTimer1.SetInterval(1000);
  main->SetWindowState(MinimisedState);
  const std::uint64_t start = sim.NowMs();
  main->MainTimer1.SetEnabled(true);
  sim.ClearLog();
  sim.At(start + 1050, [](sim::SimDesktop& s) { s.UserRunsHotKeyCommand(); });
  sim.RunUntil(start + 6000);

  ASSERT_EQ(StopNotices().size(), 1u);
  EXPECT_EQ(StopNotices()[0]->openedUs / 1000, start + 1050);
  EXPECT_EQ(Timers(), TimerFlags{});
  EXPECT_TRUE(sim.Calls({"mouse_event", "keybd_event", "SetCursorPos"}).empty());
}

INSTANTIATE_TEST_SUITE_P(
    WhoeverHoldsCtrlS, StopCommandTest,
    ::testing::Values(StopKey::Ours, StopKey::HeldAndWatched, StopKey::HeldUnwatchable),
    [](const ::testing::TestParamInfo<StopKey>& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace orv::testing
