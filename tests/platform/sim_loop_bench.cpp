// Wall time of the simulated desktop's message loop: one virtual hour of the four timers the
// main window runs (111, 500, 100 and 100 ms) with trivial handlers.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "forms/form.h"
#include "forms/timer.h"
#include "platform/design.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"

namespace {

// In milliseconds, the unit RunUntil takes: 3,600,000.
constexpr std::uint64_t VirtualHourMs = 60 * 60 * 1000;
constexpr orv::forms::FormDesign BenchDesign{.name = "main", .caption = "Bench", .controls = {}};

// Each iteration builds its own desktop, so no timers or log carry over, and that setup is part of
// the measured time. Ticks add up over all iterations and are divided by their number at the end,
// giving about 111,632 per hour: 32,432 + 7,200 + 2 * 36,000.
void BM_FourTimersForAVirtualHour(benchmark::State& state) {
  std::uint64_t ticks = 0;
  for (auto _ : state) {
    orv::sim::SimDesktop sim;
    orv::SetPlatform(&sim, &sim);
    {
      // The inner scope destroys the timers and then the form while the desktop is still the
      // platform.
      orv::forms::Form form(BenchDesign);
      orv::forms::Timer mainTimer1(form, "MainTimer1", 111, [&] { ++ticks; });
      orv::forms::Timer mainTimer2(form, "MainTimer2", 500, [&] { ++ticks; });
      orv::forms::Timer subtimer1(form, "Subtimer1", 100, [&] { ++ticks; });
      orv::forms::Timer subtimer2(form, "Subtimer2", 100, [&] { ++ticks; });
      for (orv::forms::Timer* timer : {&mainTimer1, &mainTimer2, &subtimer1, &subtimer2})
        timer->SetEnabled(true);
      sim.RunUntil(VirtualHourMs);
    }
    orv::SetPlatform(nullptr, nullptr);
  }
  benchmark::DoNotOptimize(ticks);
  state.counters["ticks_per_hour"] =
      static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FourTimersForAVirtualHour)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
