// What one fruitless mining tick costs the engine on the simulated desktop, where platform
// calls take no virtual time: 10,800 probes, each after a yield and a read of MainTimer1, and
// beside it the two platform costs that the search cannot avoid, so that the figures show
// what dominates.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/search_probes.h"
#include "forms/runtime.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/windows_api.h"
#include "tests/engine/calibrated_run.h"
#include "ui/main_design.h"

namespace orv {
namespace {

constexpr Colorref Ground = Rgb(40, 70, 30);

// A screen with no rock colour anywhere and an empty last inventory slot.
struct FruitlessWorld {
  sim::SimDesktop sim;
  std::unique_ptr<MainForm> main;

  FruitlessWorld() {
    SetPlatform(&sim, &sim);
    main = std::make_unique<MainForm>(MainDesign());
    main->Load();
    testing::Calibrate(
        *main, {.rock = {512, 384},
                .rockColor = Rgb(110, 90, 70),
                .buckle = {900, 200},
                .emptyColor = Ground,
                .screenDC = GetDC(0)});
    sim.Screen().Fill({0, 0, 1024, 768}, Ground);
    // Enabled, but never due while the tick runs as a plain call.
    main->MainTimer1.SetInterval(1'000'000'000);
    main->MainTimer1.SetEnabled(true);
  }
  ~FruitlessWorld() {
    main.reset();
    SetPlatform(nullptr, nullptr);
  }
};

void BM_FruitlessSearchTick(benchmark::State& bench) {
  FruitlessWorld world;
  for (auto _ : bench) {
    world.main->MiningTick();
    bench.PauseTiming();
    world.sim.ClearLog();
    bench.ResumeTiming();
  }
  bench.counters["probes"] = benchmark::Counter(
      static_cast<double>(SearchProbeCount) * bench.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FruitlessSearchTick)->Unit(benchmark::kMicrosecond);

// The yields alone: as many as a fruitless search makes.
void BM_SimYieldsOfOneSearch(benchmark::State& bench) {
  FruitlessWorld world;
  for (auto _ : bench) {
    for (int i = 0; i < SearchProbeCount; ++i) forms::DoEvents();
  }
}
BENCHMARK(BM_SimYieldsOfOneSearch)->Unit(benchmark::kMicrosecond);

// The capture of the search disk alone.
void BM_SimSearchDiskCapture(benchmark::State& bench) {
  FruitlessWorld world;
  ScreenCapture capture;
  const ScreenPoint centre = world.main->Run().RockPt;
  const PixelRect disk{
      centre.x - SearchMaxRadiusPx, centre.y - SearchMaxRadiusPx, centre.x + SearchMaxRadiusPx + 1,
      centre.y + SearchMaxRadiusPx + 1};
  for (auto _ : bench) {
    CaptureScreen(world.main->Run().ScreenDC, disk, capture);
    benchmark::DoNotOptimize(capture.pixels.data());
  }
}
BENCHMARK(BM_SimSearchDiskCapture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv

BENCHMARK_MAIN();
