// Timers of the forms runtime on the simulated desktop, in exact virtual time: when they tick,
// that a handler never runs nested inside itself, and what a yield and a message box deliver.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/timer.h"
#include "platform/windows_api.h"
#include "sim_fixture.h"
#include "timer_contract.h"

namespace orv::testing {
namespace {

using forms::Form;
using forms::Timer;

constexpr std::uint64_t Ms = 1000;  // microseconds per millisecond

class TimerTest : public SimTest {
 protected:
  // Virtual times (ms) at which a handler started.
  std::vector<std::uint64_t> starts;
  std::vector<std::uint64_t> otherStarts;
  void Started(std::vector<std::uint64_t>& into) { into.push_back(sim.NowUs() / Ms); }
};

TEST_F(TimerTest, FirstTickComesOneIntervalAfterEnablingThenEveryInterval) {
  Form form(ProbeDesign);
  Timer timer(form, "Timer1", 100, [&] { Started(starts); });
  sim.RunUntil(250);
  timer.SetEnabled(true);
  sim.RunUntil(600);
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{350, 450, 550}));
  EXPECT_EQ(sim.NowMs(), 600u);
}

TEST_F(TimerTest, DisabledTimerNeverTicks) {
  Form form(ProbeDesign);
  Timer never(form, "Timer1", 100, [&] { Started(starts); });
  Timer stopped(form, "Timer2", 100, [&] { Started(otherStarts); });
  stopped.SetEnabled(true);
  sim.At(250, [&](sim::SimDesktop&) { stopped.SetEnabled(false); });
  sim.RunUntil(2000);
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(otherStarts, (std::vector<std::uint64_t>{100, 200}));
}

TEST_F(TimerTest, RestartingWithANewIntervalCountsFromTheChange) {
  Form form(ProbeDesign);
  Timer timer(form, "Timer1", 333, [&] { Started(starts); });
  timer.SetEnabled(true);
  sim.At(400, [&](sim::SimDesktop&) { timer.SetInterval(111); });
  sim.RunUntil(700);
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{333, 511, 622}));
}

// A handler that yields every 50 ms for a whole second, across ten of its 100 ms intervals:
// the ticks that fall due meanwhile are dropped, never run inside it, and the next tick
// starts when it has returned.
TEST_F(TimerTest, YieldingHandlerIsNeverEnteredAgainWhileItRuns) {
  Form form(ProbeDesign);
  int depth = 0;
  int deepest = 0;
  Timer timer(form, "MainTimer1", 100, [&] {
    Started(starts);
    ++depth;
    deepest = std::max(deepest, depth);
    for (int i = 0; i < 20; ++i) {
      forms::DoEvents();
      Sleep(50);
    }
    --depth;
  });
  timer.SetEnabled(true);
  sim.RunUntil(3000);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{100, 1100, 2100}));
  // Due at 200, 300, ... 1000 inside each of the first two runs; the third is still going.
  EXPECT_EQ(timer.DroppedTicks(), 9u + 9u + 9u);
}

// A window that notes when each of its hot keys' presses reached it.
class HotKeyForm : public Form {
 public:
  HotKeyForm(const forms::FormDesign& design, sim::SimDesktop& desktop)
      : Form(design), desktop_(desktop) {}
  std::vector<std::uint64_t> hotKeysMs;

 protected:
  void HotKey(int id) override {
    if (id == 0) hotKeysMs.push_back(desktop_.NowMs());
  }

 private:
  sim::SimDesktop& desktop_;
};

TEST_F(TimerTest, YieldDeliversOtherTimersAndTheHotKeyToItsWindow) {
  HotKeyForm form(ProbeDesign, sim);
  const Hwnd window = form.hWnd();
  ASSERT_EQ(RegisterHotKey(window, 0, MOD_CONTROL, VK_S), 1);

  Timer slow(form, "MainTimer1", 100, [&] {
    Started(starts);
    for (int i = 0; i < 10; ++i) {
      forms::DoEvents();
      Sleep(100);
    }
  });
  Timer other(form, "MainTimer2", 250, [&] { Started(otherStarts); });
  slow.SetEnabled(true);
  other.SetEnabled(true);
  sim.At(420, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  sim.RunUntil(1000);

  EXPECT_EQ(starts, (std::vector<std::uint64_t>{100}));
  // The other timer falls due at 250, 500, 750 and 1000, each seen at the first yield from
  // then on (the yields come at 100, 200 ... 1000): a late delivery does not move the next
  // tick, which stays one interval after the late one was due.
  EXPECT_EQ(otherStarts, (std::vector<std::uint64_t>{300, 500, 800, 1000}));
  // Once, inside the yield at 500 of the tick that began at 100.
  EXPECT_EQ(form.hotKeysMs, (std::vector<std::uint64_t>{500}));
  UnregisterHotKey(window, 0);
}

TEST_F(TimerTest, MessageBoxKeepsDispatchingOtherTimersWhileOpen) {
  Form form(ProbeDesign);
  sim.AnswerMessageBoxes(IDOK, 1000);
  int answer = 0;
  Timer asking(form, "Subtimer1", 100, [&] {
    Started(starts);
    answer = forms::MsgBox(&form, "Wait", MB_OK | MB_ICONINFORMATION);
  });
  Timer ticking(form, "Subtimer2", 300, [&] { Started(otherStarts); });
  asking.SetEnabled(true);
  ticking.SetEnabled(true);
  sim.RunUntil(1150);

  // The box opens at 100 and is answered at 1100, when the next tick starts and asks again;
  // RunUntil lets that second box finish (at 2100) before it returns.
  EXPECT_EQ(starts, (std::vector<std::uint64_t>{100, 1100}));
  EXPECT_EQ(otherStarts, (std::vector<std::uint64_t>{300, 600, 900, 1200, 1500, 1800}));
  EXPECT_EQ(answer, IDOK);
  ASSERT_EQ(sim.MessageBoxes().size(), 2u);
  EXPECT_EQ(sim.MessageBoxes()[0].closedUs, 1100 * Ms);
  EXPECT_EQ(sim.MessageBoxes()[0].title, "Orveler");
  EXPECT_EQ(sim.OpenMessageBoxCount(), 0);  // RunUntil finished the open box first
  EXPECT_EQ(sim.NowMs(), 2100u);
}

TEST_F(TimerTest, TiesAreDeliveredInTheOrderTheTimersWereStarted) {
  Form form(ProbeDesign);
  std::string order;
  Timer second(form, "B", 100, [&] { order += 'B'; });
  Timer first(form, "A", 100, [&] { order += 'A'; });
  first.SetEnabled(true);
  second.SetEnabled(true);
  sim.RunUntil(200);
  EXPECT_EQ(order, "ABAB");
}

// The timer contract every host keeps (timer_contract.h), here exactly: the simulated desktop
// dispatches at the very microsecond a tick is due.
class TimerContractTest : public SimTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(TimerContractTest, HandlerStartsWhenTheContractSays) {
  const TimerContractCase& contractCase = TimerContractCases()[GetParam()];
  Form form(ProbeDesign);
  const TimerContractClock clock{
      .nowMs = [&] { return static_cast<double>(sim.NowUs()) / Ms; },
      .runUntil =
          [&](double untilMs) {
            if (static_cast<double>(sim.NowUs()) / Ms < untilMs)
              sim.RunUntil(static_cast<std::uint64_t>(untilMs));
          }};
  const TimerCaseResult result = RunTimerCase(contractCase, form, clock);
  EXPECT_TRUE(CaseHolds(contractCase, result, 0, 0))
      << contractCase.name << ": started at" << DescribeTimes(result.starts) << ", expected"
      << DescribeExpected(contractCase) << "; deepest nesting " << result.deepest;
}

INSTANTIATE_TEST_SUITE_P(
    EveryCase, TimerContractTest, ::testing::Range<std::size_t>(0, TimerContractCases().size()));

// The whole run: a yielding handler, another timer, a message box and the scripted user.
std::vector<std::string> ScriptedRunLog() {
  sim::SimDesktop desktop;
  SetPlatform(&desktop, &desktop);
  std::vector<std::string> lines;
  {
    Form form(ProbeDesign);
    Timer mining(form, "MainTimer1", 111, [&] {
      for (int i = 0; i < 5; ++i) {
        forms::DoEvents();
        SetCursorPos(100 + i, 100);
        Sleep(20);
      }
      if (GetAsyncKeyState(VK_HOME) != 0) forms::MsgBox(&form, "Home", MB_OK);
    });
    Timer dropping(
        form, "MainTimer2", 500, [&] { mouse_event(MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0); });
    mining.SetEnabled(true);
    dropping.SetEnabled(true);
    desktop.At(333, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
    desktop.At(1500, [](sim::SimDesktop& s) { s.UserMoveCursor(7, 8); });
    desktop.RunUntil(3000);
    for (const auto& entry : desktop.Log()) lines.push_back(entry.ToString());
  }
  SetPlatform(nullptr, nullptr);
  return lines;
}

TEST(SimDeterminism, SameScriptGivesTheSameLogTwice) {
  const std::vector<std::string> first = ScriptedRunLog();
  const std::vector<std::string> second = ScriptedRunLog();
  EXPECT_GT(first.size(), 50u);
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace orv::testing
