// The main window's Load and Unload: what Load acquires, the warning when CTRL+S is taken,
// and closing main in every phase, which gives everything back and ends the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "run_fixture.h"

namespace orv::testing {
namespace {

// Follows the main window from Load to Unload on the simulated desktop. The load tests show the
// form and check the screen context, the CTRL+S hot key and the claim that marks a running
// Orveler, with a warning box when the key is taken. The closing tests put main into one phase,
// close its window at a set virtual time, and check that the key and the screen context are given
// back and that no input or box follows.
constexpr ScreenPoint Rock{300, 200};
constexpr Colorref RockShade = Rgb(120, 80, 40);
constexpr ScreenPoint Buckle{500, 400};

using MainLoadTest = EngineTest;

// WatchHotKey is in the filter to prove it is not called when registering succeeds. The hot key's
// arguments are id 0, modifier 2 (CTRL) and key 83 (S).
TEST_F(MainLoadTest, LoadTakesTheScreenAndTheStopKey) {
  main->Show();
  const Hwnd window = main->hWnd();
  const RunState& state = main->Run();

  const std::string h = std::to_string(window);
  EXPECT_EQ(
      sim.Calls({"GetDC", "RegisterHotKey", "WatchHotKey"}),
      (std::vector<std::string>{
          "GetDC(0) = " + std::to_string(state.ScreenDC),
          "RegisterHotKey(" + h + ", 0, 2, 83) = 1"}));
  EXPECT_NE(state.ScreenDC, 0u);
  EXPECT_EQ(sim.LiveDeviceContexts(), 1);
  EXPECT_TRUE(sim.IsHotKeyRegistered(window, 0));
  EXPECT_TRUE(sim.MessageBoxes().empty());
}

// The foreign hold must be in place before Show, because Load tries to take the key then.
TEST_F(MainLoadTest, StopKeyHeldElsewhereIsWatchedReportedOnceAndClosingStillEndsEverything) {
  sim.HoldForeignHotKey(MOD_CONTROL, VK_S);
  main->Show();
  const Hwnd window = main->hWnd();

  ASSERT_EQ(sim.MessageBoxes().size(), 1u);
  const sim::MessageBoxRecord& box = sim.MessageBoxes()[0];
  EXPECT_EQ(box.style, MB_OK | MB_ICONERROR);
  EXPECT_EQ(box.title, "Orveler");
  EXPECT_NE(box.text.find("CTRL+S"), std::string::npos);
  EXPECT_NE(box.text.find("another program"), std::string::npos);
  EXPECT_NE(box.text.find("closing the Orveler window"), std::string::npos);
  // Everything else is as always: the screen context is in place, and the key is watched
  // instead of registered.
  EXPECT_NE(main->Run().ScreenDC, 0u);
  EXPECT_FALSE(sim.IsHotKeyRegistered(window, 0));
  EXPECT_TRUE(sim.IsHotKeyWatched(window, 0));

  // A calibration timer is left running, so the close at 500 ms has to end a program that is still
  // busy. The box count stays at one: neither the timer nor the close repeats the warning.
  main->Subtimer1.SetEnabled(true);
  sim.At(500, [window](sim::SimDesktop& s) { s.UserClose(window); });
  sim.RunUntil(2000);
  EXPECT_EQ(sim.MessageBoxes().size(), 1u);
  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(sim.IsHotKeyWatched(window, 0));
  EXPECT_EQ(sim.LiveDeviceContexts(), 0);
}

// Who holds CTRL+S at Load decides the warning: nobody (none), another program, or another
// Orveler that runs. Every Orveler claims to run, also when it warns.
TEST_F(MainLoadTest, TheWarningSaysWhetherAnotherOrvelerHoldsTheStopKey) {
  struct Case {
    const char* name;
    bool keyTaken;
    bool anotherOrvelerRuns;
    std::vector<std::string> boxTexts;  // what each warning says, in part
    std::vector<std::string> notSaid;
  };
  const Case cases[] = {
      {"the key is free", false, false, {}, {}},
      {"another Orveler runs, the key is free", false, true, {}, {}},
      {"another program holds the key",
       true,
       false,
       {"another program"},
       {"another Orveler is running"}},
      {"another Orveler holds the key",
       true,
       true,
       {"another Orveler is running", "CTRL+S", "closing the Orveler window"},
       {"another program"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a desktop of its own, so held keys, claims and boxes do not leak into the
    // next one.
    sim::SimDesktop program;
    SetPlatform(&program, &program);
    if (c.keyTaken) program.HoldForeignHotKey(MOD_CONTROL, VK_S);
    if (c.anotherOrvelerRuns) program.HoldForeignInstanceClaim("ORVELER_RUNNING");
    {
      MainForm form(MainDesign());
      form.Show();
      // The claim is held by this desktop only if no other Orveler had it first. A taken key makes
      // no difference to it, so the case of another program holding the key still expects the
      // claim.
      EXPECT_EQ(program.HoldsInstanceClaim("ORVELER_RUNNING"), !c.anotherOrvelerRuns);
      ASSERT_EQ(program.MessageBoxes().size(), c.boxTexts.empty() ? 0u : 1u);
      if (!c.boxTexts.empty()) {
        const sim::MessageBoxRecord& box = program.MessageBoxes()[0];
        EXPECT_EQ(box.style, MB_OK | MB_ICONERROR);
        EXPECT_EQ(box.title, "Orveler");
        for (const std::string& said : c.boxTexts)
          EXPECT_NE(box.text.find(said), std::string::npos) << said;
        for (const std::string& notSaid : c.notSaid)
          EXPECT_EQ(box.text.find(notSaid), std::string::npos) << notSaid;
      }
    }
    SetPlatform(&sim, &sim);
  }
}

// Closing main: a phase set up, then the close box at closeMs.
struct ClosingCase {
  const char* name;
  std::function<void(RunTest&)> setUp;
  std::uint64_t closeMs;
  friend void PrintTo(const ClosingCase& c, std::ostream* os) { *os << c.name; }
};

// The setUp functions are not members of the fixture, so what they use of it is made public here.
// Their downcast from RunTest holds because the test passes them its own ClosingTest object.
class ClosingTest : public RunTest, public ::testing::WithParamInterface<ClosingCase> {
 public:
  using RunTest::BeginStepOne;
  using RunTest::PointAt;
  sim::SimDesktop& Sim() { return sim; }
  MainForm& Main() { return *main; }
};

// The empty colour steers the phase: the inventory reads full unless the pixel at the check point
// matches it exactly.
void CalibratedFor(MainForm& main, Colorref rockColor, Colorref emptyColor) {
  Calibrate(
      main, {.rock = Rock, .rockColor = rockColor, .buckle = Buckle, .emptyColor = emptyColor});
}

TEST_P(ClosingTest, EndsTheProgramAndGivesEverythingBack) {
  const ClosingCase& c = GetParam();
  c.setUp(*this);
  // Drops what setUp logged, such as the calls of the earlier stop in AfterAStop, so that the
  // checks see only what happens from here on.
  sim.ClearLog();
  sim.At(c.closeMs, [this](sim::SimDesktop& s) { s.UserClose(window); });
  // Five more seconds run after the close, to let any timer or handler still alive show itself in
  // the log.
  sim.RunUntil(c.closeMs + 5000);

  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_FALSE(sim.IsHotKeyRegistered(window, 0));
  EXPECT_EQ(sim.LiveDeviceContexts(), 0);
  // A close in the middle of a camera turn must not leave the Left arrow held down.
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);
  const std::string h = std::to_string(window);
  // Exactly one successful release is expected in every phase. This includes AfterAStop, so a stop
  // by CTRL+S must leave the key registered until the window closes.
  EXPECT_EQ(
      sim.Calls({"UnregisterHotKey"}),
      (std::vector<std::string>{"UnregisterHotKey(" + h + ", 0) = 1"}));
  // Nothing of the run went on after the window closed.
  const auto& log = sim.Log();
  // The release of the hot key marks the close in the log; input before it is legitimate, since a
  // run may be under way. The rfind at position 0 tests for a prefix.
  const auto unhook = std::find_if(log.begin(), log.end(), [](const sim::LogEntry& e) {
    return e.call.rfind("UnregisterHotKey", 0) == 0;
  });
  // Without this the loop below would pass on an empty range when the release was never logged.
  ASSERT_NE(unhook, log.end());
  for (auto it = unhook; it != log.end(); ++it) {
    EXPECT_EQ(it->call.find("mouse_event"), std::string::npos) << it->ToString();
    EXPECT_EQ(it->call.find("keybd_event"), std::string::npos) << it->ToString();
    EXPECT_EQ(it->call.find("MessageBox"), std::string::npos) << it->ToString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPhase, ClosingTest,
    ::testing::Values(
        ClosingCase{"Idle", [](RunTest&) {}, 100},
        ClosingCase{
            "StepOneWaiting",
            [](RunTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.BeginStepOne();
            },
            250},
        ClosingCase{
            "StepTwoWaiting",
            [](RunTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.Main().SetWindowState(MinimisedState);
              c.Main().Subtimer2.SetEnabled(true);
            },
            250},
        ClosingCase{
            "MiningInsideASearch",
            [](RunTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              CalibratedFor(c.Main(), Rgb(1, 2, 3), Rgb(0, 0, 0));
              c.Sim().SetCosts(sim::SimCosts{10, 0, 0});  // the search runs 1000..1108 ms
              c.Main().MainTimer1.SetInterval(1000);
              c.Main().SetWindowState(MinimisedState);
              c.Main().MainTimer1.SetEnabled(true);
            },
            1050},
        ClosingCase{
            "DroppingInsideADropTick",
            [](RunTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              CalibratedFor(c.Main(), Rgb(1, 2, 3), Rgb(62, 53, 41));  // the inventory reads full
              SetDropSlot(c.Main(), 4);
              c.Main().SetWindowState(MinimisedState);
              c.Main().MainTimer2.SetEnabled(true);
            },
            650},
        ClosingCase{
            "AfterAStop",
            [](RunTest& t) {
              auto& c = static_cast<ClosingTest&>(t);
              c.BeginStepOne();
              c.Sim().At(50, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
              c.Sim().RunUntil(2000);
            },
            2100}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv::testing
