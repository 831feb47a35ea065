// What every form host's timers promise the forms runtime, as a table of cases that runs on any
// host: natively on the simulated desktop, exactly, in virtual time (timers_test.cpp), and in
// the probes on a real desktop (tests/x11/timer_contract_check.cpp, tests/wine/platform_check.cpp),
// where the clock is real and a tick may come a little late.
//
// - a timer's first tick comes one interval after it is enabled; enabling it again or changing
//   its interval starts a new interval;
// - ticks are counted from when the previous one was due, not from when its handler returned;
// - a tick that falls due while its handler still runs comes once right after the handler
//   returns, or one interval later, and never inside it;
// - disabling a timer cancels a tick already due.
//
// Each case starts at 0 ms and says when the handler starts, in ms. The times come from the
// rules above, worked out by hand; a case that allows either of two rhythms gives both.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/timer.h"
#include "platform/windows_api.h"

namespace orv::testing {

enum class TimerAction {
  Enable,
  Disable,
  SetInterval,  // to value ms
  Block,        // the program is busy for value ms outside any handler: nothing is dispatched
};

struct TimerStep {
  std::uint32_t atMs;
  TimerAction action;
  std::uint32_t value = 0;
};

struct TimerContractCase {
  const char* name;
  std::uint32_t intervalMs;
  std::vector<TimerStep> steps;  // in time order
  std::uint32_t runMs;           // the case ends then
  // What the handler does, on its first tick and on the others: blocks (one Sleep) or yields
  // (DoEvents every YieldStepMs) for that many ms.
  std::uint32_t firstHandlerMs = 0;
  std::uint32_t laterHandlerMs = 0;
  bool handlerYields = false;
  std::vector<std::uint32_t> ticks;         // when the handler starts
  std::vector<std::uint32_t> otherTicks{};  // the other rhythm allowed, when there is one
};

inline constexpr std::uint32_t YieldStepMs = 10;

inline const std::vector<TimerContractCase>& TimerContractCases() {
  using enum TimerAction;
  static const std::vector<TimerContractCase> cases{
      {.name = "the first tick comes one interval after enabling, then every interval",
       .intervalMs = 100,
       .steps = {{30, Enable}},
       .runMs = 345,
       .ticks = {130, 230, 330}},
      {.name = "enabling again starts a new interval",
       .intervalMs = 100,
       .steps = {{0, Enable}, {150, Disable}, {170, Enable}},
       .runMs = 400,
       .ticks = {100, 270, 370}},
      {.name = "a new interval counts from the change",
       .intervalMs = 100,
       .steps = {{0, Enable}, {250, SetInterval, 60}},
       .runMs = 400,
       .ticks = {100, 200, 310, 370}},
      {.name = "a handler blocking 300 ms of 500 does not push the next tick back",
       .intervalMs = 500,
       .steps = {{0, Enable}},
       .runMs = 1600,
       .firstHandlerMs = 300,
       .laterHandlerMs = 300,
       .ticks = {500, 1000, 1500}},
      {.name = "a tick late behind a busy program is not made later still",
       .intervalMs = 100,
       .steps = {{0, Enable}, {170, Block, 60}},
       .runMs = 450,
       .ticks = {100, 230, 300, 400}},
      {.name =
           "a tick due while its handler blocks comes once, after it returns or an interval later",
       .intervalMs = 100,
       .steps = {{0, Enable}},
       .runMs = 550,
       .firstHandlerMs = 250,
       .ticks = {100, 350, 400, 500},
       .otherTicks = {100, 400, 500}},
      {.name = "a tick due while its handler yields never runs inside it",
       .intervalMs = 100,
       .steps = {{0, Enable}},
       .runMs = 550,
       .firstHandlerMs = 250,
       .handlerYields = true,
       .ticks = {100, 400, 500},
       .otherTicks = {100, 350, 400, 500}},
      {.name = "disabling cancels a tick already due",
       .intervalMs = 100,
       .steps = {{0, Enable}, {150, Block, 100}, {250, Disable}},
       .runMs = 400,
       .ticks = {100}},
  };
  return cases;
}

// The host's clock and loop as a case sees them.
struct TimerContractClock {
  std::function<double()> nowMs;                 // since the case began
  std::function<void(double untilMs)> runUntil;  // dispatches until then; returns at once if past
};

struct TimerCaseResult {
  std::vector<double> starts;  // when the handler started, ms
  int deepest = 0;             // the handler's deepest nesting
};

inline TimerCaseResult RunTimerCase(
    const TimerContractCase& c, forms::Form& owner, const TimerContractClock& clock) {
  TimerCaseResult result;
  int depth = 0;
  forms::Timer timer(owner, "ContractTimer", c.intervalMs, [&] {
    result.starts.push_back(clock.nowMs());
    ++depth;
    result.deepest = std::max(result.deepest, depth);
    const double started = clock.nowMs();
    const std::uint32_t busyMs = result.starts.size() == 1 ? c.firstHandlerMs : c.laterHandlerMs;
    if (c.handlerYields) {
      while (clock.nowMs() - started < busyMs) {
        forms::DoEvents();
        Sleep(static_cast<std::int32_t>(YieldStepMs));
      }
    } else if (busyMs > 0) {
      Sleep(static_cast<std::int32_t>(busyMs));
    }
    --depth;
  });
  for (const TimerStep& step : c.steps) {
    clock.runUntil(step.atMs);
    switch (step.action) {
      case TimerAction::Enable: timer.SetEnabled(true); break;
      case TimerAction::Disable: timer.SetEnabled(false); break;
      case TimerAction::SetInterval: timer.SetInterval(step.value); break;
      case TimerAction::Block: Sleep(static_cast<std::int32_t>(step.value)); break;
    }
  }
  clock.runUntil(c.runMs);
  timer.SetEnabled(false);
  return result;
}

// Whether the starts are the expected ones, each no more than earlyMs before and lateMs after.
inline bool TicksMatch(
    const std::vector<double>& starts, const std::vector<std::uint32_t>& expected, double earlyMs,
    double lateMs) {
  if (expected.empty() || starts.size() != expected.size()) return false;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const double off = starts[i] - expected[i];
    if (off < -earlyMs || off > lateMs) return false;
  }
  return true;
}

inline bool CaseHolds(
    const TimerContractCase& c, const TimerCaseResult& result, double earlyMs, double lateMs) {
  return result.deepest <= 1 && (TicksMatch(result.starts, c.ticks, earlyMs, lateMs) ||
                                 TicksMatch(result.starts, c.otherTicks, earlyMs, lateMs));
}

inline std::string DescribeTimes(const std::vector<double>& starts) {
  std::string text;
  for (double start : starts) text += " " + std::to_string(std::lround(start));
  return text.empty() ? " (none)" : text;
}

inline std::string DescribeExpected(const TimerContractCase& c) {
  auto list = [](const std::vector<std::uint32_t>& times) {
    std::string text;
    for (auto t : times) text += " " + std::to_string(t);
    return text;
  };
  return list(c.ticks) + (c.otherTicks.empty() ? "" : " or" + list(c.otherTicks));
}

}  // namespace orv::testing
