// What the rock search of the real engine costs on the Linux edition's platform (the X11
// desktop and the FLTK form host on FLTK's X connection), with the main window shown and its
// timer enabled, as in a run: a fruitless search against its floor (the 10,800 yields it makes
// and the same copies of the screen it made), and against a search reading the screen pixel by
// pixel (10,800 yields and 10,800 GetPixel calls). And the engine's single calls on the same
// platform: one root pixel, a 593 x 593 copy, an empty yield.
// Run by tests/x11/bench_x11.sh, on demand; prints one line per figure.
//
// Usage: search_bench [RUNS]   (each figure is the median of RUNS runs, at least 10)
#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/linux_platform.h"
#include "engine/main_form.h"
#include "engine/screen_copy.h"
#include "engine/search_probes.h"
#include "forms/runtime.h"
#include "platform/form_host_calls.h"
#include "platform/windows_api.h"
#include "tests/engine/calibrated_run.h"
#include "ui/main_design.h"

namespace {

constexpr int FewestRuns = 10;
constexpr int DefaultRuns = 21;

// The waits of a fruitless tick: the camera turn after a miss and the pause before the
// inventory click.
constexpr double CameraTurnAfterMissMs = 255;
constexpr double InventoryClickPauseMs = 100;
constexpr double FixedWaitsOfAFruitlessTickUs =
    (CameraTurnAfterMissMs + InventoryClickPauseMs) * 1000.0;

// Long enough for the window manager to map the main window and for its first paint.
constexpr int SettleYields = 200;
constexpr std::uint32_t SettlePauseMs = 2;

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median of `runs` timings of `run`, each timed as a whole, after one run that is not
// timed (buffers, caches).
double MedianUs(int runs, auto&& run) {
  run();
  std::vector<double> timings;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point start = Clock::now();
    run();
    timings.push_back(MicrosecondsSince(start));
  }
  return Median(timings);
}

// Yields made untimed before each timed run, so that every run starts on a processor that has
// just been busy: the tick ends in 355 ms of sleep, and whatever follows it would otherwise
// start cold.
constexpr int WarmUpYields = 2000;

// Like MedianUs for several runs at once, each timed in turn in every round, so that a busy
// machine slows them alike.
std::vector<double> MediansTogetherUs(int runs, const std::vector<std::function<void()>>& works) {
  for (const auto& work : works) work();
  std::vector<std::vector<double>> timings(works.size());
  for (int i = 0; i < runs; ++i)
    for (std::size_t w = 0; w < works.size(); ++w) {
      for (int yield = 0; yield < WarmUpYields; ++yield) orv::forms::DoEvents();
      const Clock::time_point start = Clock::now();
      works[w]();
      timings[w].push_back(MicrosecondsSince(start));
    }
  std::vector<double> medians;
  for (const std::vector<double>& times : timings) medians.push_back(Median(times));
  return medians;
}

// One call's cost: the median over `runs` rounds of `calls` calls, per call.
double MedianPerCallUs(int runs, int calls, auto&& call) {
  return MedianUs(
             runs,
             [&] {
               for (int i = 0; i < calls; ++i) call(i);
             }) /
         calls;
}

// What one search asked of the platform: every copy of the screen with the number of yields
// made before it, how many yields reported that something ran, and the time spent in Sleep.
struct SearchRecord {
  struct Copy {
    int yieldsBefore;
    orv::PixelRect rect;
  };
  std::vector<Copy> copies;
  int yields = 0;
  int yieldsThatDispatched = 0;
  double sleptUs = 0;
};

class RecordingDesktop : public orv::DesktopForwarder {
 public:
  RecordingDesktop(orv::Desktop& inner, SearchRecord& record)
      : DesktopForwarder(inner), record_(record) {}
  void CaptureScreen(orv::Hdc dc, const orv::PixelRect& rect, orv::ScreenCapture& out) override {
    record_.copies.push_back({record_.yields, rect});
    DesktopForwarder::CaptureScreen(dc, rect, out);
  }
  void Sleep(std::uint32_t milliseconds) override {
    const Clock::time_point start = Clock::now();
    DesktopForwarder::Sleep(milliseconds);
    record_.sleptUs += MicrosecondsSince(start);
  }

 private:
  SearchRecord& record_;
};

class RecordingFormHost : public orv::FormHostForwarder {
 public:
  RecordingFormHost(orv::FormHost& inner, SearchRecord& record)
      : FormHostForwarder(inner), record_(record) {}
  int DoEvents() override {
    const int dispatched = FormHostForwarder::DoEvents();
    ++record_.yields;
    if (dispatched != 0) ++record_.yieldsThatDispatched;
    return dispatched;
  }

 private:
  SearchRecord& record_;
};

// One tick of MainTimer1 seen through the recorders; the platform is the real one again after.
SearchRecord RecordTick(orv::LinuxPlatform& platform, orv::MainForm& main) {
  SearchRecord record;
  RecordingDesktop desktop(platform.desktop, record);
  RecordingFormHost formHost(platform.formHost, record);
  orv::SetPlatform(&desktop, &formHost);
  main.MiningTick();
  orv::SetPlatform(&platform.desktop, &platform.formHost);
  return record;
}

void PrintRecord(const char* when, const SearchRecord& record) {
  std::printf(
      "  %s: %zu copies of 64 px tiles, %d yields, %d of them dispatched something, %.1f ms in "
      "Sleep\n",
      when, record.copies.size(), record.yields, record.yieldsThatDispatched,
      record.sleptUs / 1000);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(FewestRuns, std::atoi(argv[1])) : DefaultRuns;
  fl_open_display();
  if (fl_display == nullptr) {
    std::fputs("search_bench: no X display\n", stderr);
    return 1;
  }
  orv::LinuxPlatform platform(fl_display);

  // The main window shown and loaded (its Load takes the screen's context and the stop key),
  // MainTimer1 enabled as in a run but never due while we time.
  orv::MainForm main(orv::MainDesign());
  main.Show();
  for (int i = 0; i < SettleYields; ++i) {
    orv::forms::DoEvents();
    orv::Sleep(SettlePauseMs);
  }
  const orv::RunState& state = main.Run();
  const orv::Hdc screen = state.ScreenDC;
  // A rock colour that is nowhere on the screen, and an inventory whose last slot reads empty.
  const orv::ScreenPoint buckle{950, 20};
  const orv::ScreenPoint fullCheck = orv::testing::FullCheckPointOf(buckle);
  orv::testing::Calibrate(
      main, {.rock = {512, 384},
             .rockColor = orv::Rgb(1, 2, 3),
             .buckle = buckle,
             .emptyColor = orv::GetPixel(screen, fullCheck.x, fullCheck.y)});
  main.MainTimer1.SetInterval(1000000);
  main.MainTimer1.SetEnabled(true);

  volatile orv::Colorref sink = 0;
  constexpr std::int32_t DiskSidePx = 2 * orv::SearchMaxRadiusPx + 1;  // 593
  const orv::PixelRect disk{
      state.RockPt.x - orv::SearchMaxRadiusPx, state.RockPt.y - orv::SearchMaxRadiusPx,
      state.RockPt.x - orv::SearchMaxRadiusPx + DiskSidePx,
      state.RockPt.y - orv::SearchMaxRadiusPx + DiskSidePx};
  orv::ScreenCapture capture;
  const double pixelUs =
      MedianPerCallUs(runs, 500, [&](int i) { sink = orv::GetPixel(screen, 100 + i % 400, 300); });
  const double copyUs =
      MedianPerCallUs(runs, 20, [&](int) { orv::CaptureScreen(screen, disk, capture); });
  const double yieldUs = MedianPerCallUs(runs, 20000, [](int) { orv::forms::DoEvents(); });

  // A fruitless search, recorded once before the timed runs and once after them: the copies the
  // floor repeats are the first recording's.
  const SearchRecord before = RecordTick(platform, main);

  // The floor: the search's yields, and after each one the copies the search made after it.
  auto floor = [&] {
    std::size_t next = 0;
    for (int yield = 1; yield <= orv::SearchProbeCount; ++yield) {
      orv::forms::DoEvents();
      for (; next < before.copies.size() && before.copies[next].yieldsBefore == yield; ++next)
        orv::CaptureScreen(screen, before.copies[next].rect, capture);
    }
  };
  // The search as a reading of the screen pixel by pixel would make it.
  auto perPixel = [&] {
    for (const orv::PixelOffset& probe : orv::SearchProbes()) {
      orv::forms::DoEvents();
      sink = orv::GetPixel(screen, state.RockPt.x + probe.dx, state.RockPt.y + probe.dy);
    }
  };
  const std::vector<double> medians =
      MediansTogetherUs(runs, {[&] { main.MiningTick(); }, floor, perPixel});
  const SearchRecord after = RecordTick(platform, main);
  const double searchUs = medians[0] - FixedWaitsOfAFruitlessTickUs;
  const double floorUs = medians[1];
  const double perPixelUs = medians[2];
  main.MainTimer1.SetEnabled(false);

  std::printf(
      "on the Linux platform (X11Desktop + FltkFormHost), main window shown, MainTimer1 enabled\n");
  std::printf(
      "median of %d runs each, timed as whole loops (search, floor and per-pixel in turn in each "
      "round):\n",
      runs);
  std::printf("GetPixel(GetDC(0)), one root pixel: %.1f us per call\n", pixelUs);
  std::printf("CaptureScreen %d x %d: %.0f us per call\n", DiskSidePx, DiskSidePx, copyUs);
  std::printf("empty DoEvents yield (Fl::check): %.2f us per call\n", yieldUs);
  std::printf(
      "fruitless search of the engine (tick less its %.0f ms of fixed waits): %.1f ms\n",
      FixedWaitsOfAFruitlessTickUs / 1000, searchUs / 1000);
  PrintRecord("recorded before the timed runs", before);
  PrintRecord("recorded after the timed runs", after);
  std::printf(
      "  floor, %d empty yields + the first recording's %zu copies: %.1f ms (search / floor = "
      "%.2f)\n",
      orv::SearchProbeCount, before.copies.size(), floorUs / 1000, searchUs / floorUs);
  std::printf(
      "  per-pixel search, %d yields + %d GetPixel: %.1f ms (per-pixel / search = %.2f)\n",
      orv::SearchProbeCount, orv::SearchProbeCount, perPixelUs / 1000, perPixelUs / searchUs);
  (void)sink;
  std::fflush(stdout);
  platform.formHost
      .EndProgram();  // gives the stop key's grab back and leaves; no window is unloaded
  return 0;
}
