// What the engine's screen reads and yields cost on this desktop: one GetPixel through the
// screen DC, one empty yield, one capture of the rock search's 593 x 593 square.
// And what a fruitless rock search of the real engine costs here, against its floor: the
// 10,800 yields it makes plus the copies of the disk that the copies' age limit asks for at
// that pace, and against a search reading the screen pixel by pixel (10,800 yields and 10,800
// GetPixel calls).
// Run by tests/wine/bench_platform.sh; prints one line per figure.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/main_form.h"
#include "engine/screen_copy.h"
#include "engine/search_probes.h"
#include "tests/engine/calibrated_run.h"
#include "ui/main_design.h"

#include "app/win32_platform.h"
#include "forms/runtime.h"
#include "platform/windows_api.h"

namespace {

double MicrosecondsPerCall(int calls, auto&& call) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  call();  // first call outside the timing: buffers, caches
  QueryPerformanceCounter(&start);
  for (int i = 0; i < calls; ++i) call();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
         static_cast<double>(frequency.QuadPart) / calls;
}

// The median of RunsPerFigure timings of `run`, each timed as a whole, after one run that is
// not timed (buffers, caches).
constexpr int RunsPerFigure = 11;
double MedianUs(auto&& run) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  run();
  std::vector<double> timings;
  for (int i = 0; i < RunsPerFigure; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    run();
    QueryPerformanceCounter(&end);
    timings.push_back(
        static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
        static_cast<double>(frequency.QuadPart));
  }
  std::sort(timings.begin(), timings.end());
  return timings[timings.size() / 2];
}

}  // namespace

int main() {
  orv::win32::Win32Platform platform;
  const orv::Hdc screen = orv::GetDC(0);
  if (orv::GetPixel(screen, 10, 10) == 0xFFFFFFFFu) {
    std::puts("no screen: GetPixel reads CLR_INVALID on the screen (is DISPLAY set?)");
    return 1;
  }
  volatile orv::Colorref sink = 0;
  int x = 0;
  const double pixel =
      MicrosecondsPerCall(3000, [&] { sink = orv::GetPixel(screen, 100 + (x++ % 500), 300); });
  const double yield = MicrosecondsPerCall(20000, [] { orv::forms::DoEvents(); });
  orv::ScreenCapture capture;
  const orv::PixelRect square{215, 87, 215 + 593, 87 + 593};
  const double captureUs =
      MicrosecondsPerCall(40, [&] { orv::CaptureScreen(screen, square, capture); });
  std::printf(
      "twips per pixel: %.2f x %.2f\n", static_cast<double>(platform.desktop.TwipsPerPixelX()),
      static_cast<double>(platform.desktop.TwipsPerPixelY()));
  std::printf("GetPixel(GetDC(0)): %.1f us per call\n", pixel);
  std::printf("empty DoEvents yield: %.1f us per call\n", yield);
  std::printf(
      "CaptureScreen 593x593: %.0f us per call (%.3f us per pixel)\n", captureUs,
      captureUs / (593.0 * 593.0));

  // A fruitless search: a rock colour that is nowhere on the screen, and an inventory whose
  // last slot reads as empty. The tick's own camera turn and inventory click wait 355 ms.
  // Each figure below is a whole loop timed as one, the median of RunsPerFigure runs, all
  // made with the main window and its timer in place, as in a run.
  constexpr double FixedWaitsOfAFruitlessTickUs = (255 + 100) * 1000.0;
  orv::MainForm main(orv::MainDesign());
  main.Load();
  const orv::RunState& state = main.Run();
  const orv::ScreenPoint buckle{950, 20};
  const orv::ScreenPoint fullCheck = orv::testing::FullCheckPointOf(buckle);
  orv::testing::Calibrate(
      main, {.rock = {512, 384},
             .rockColor = orv::Rgb(1, 2, 3),
             .buckle = buckle,
             .emptyColor = orv::GetPixel(screen, fullCheck.x, fullCheck.y),
             .screenDC = screen});
  main.MainTimer1.SetInterval(1000000);  // enabled, as in a run, but never due while we time it
  main.MainTimer1.SetEnabled(true);

  const double searchUs = MedianUs([&] { main.MiningTick(); }) - FixedWaitsOfAFruitlessTickUs;

  // The floor: the search's yields, and a copy of the whole disk as often as the copies' age
  // limit asks at the pace of empty yields.
  const orv::PixelRect disk{512 - 296, 384 - 296, 512 + 297, 384 + 297};
  int floorCopies = 0;
  const double floorUs = MedianUs([&] {
    bool copied = false;
    std::uint32_t copiedAtMs = 0;
    floorCopies = 0;
    for (int probe = 0; probe < orv::SearchProbeCount; ++probe) {
      orv::forms::DoEvents();
      if (!copied || orv::GetTickCount() - copiedAtMs >= orv::ScreenCopyRenewAfterMs) {
        copiedAtMs = orv::GetTickCount();
        orv::CaptureScreen(screen, disk, capture);
        copied = true;
        ++floorCopies;
      }
    }
  });

  // The search as the pixel-by-pixel reading would make it: a yield and a GetPixel per probe.
  const double perPixelUs = MedianUs([&] {
    for (const orv::PixelOffset& probe : orv::SearchProbes()) {
      orv::forms::DoEvents();
      sink = orv::GetPixel(screen, state.RockPt.x + probe.dx, state.RockPt.y + probe.dy);
    }
  });
  main.MainTimer1.SetEnabled(false);

  std::printf("median of %d runs each, timed as whole loops:\n", RunsPerFigure);
  std::printf(
      "fruitless search of the engine (tick less its 355 ms of fixed waits): %.1f ms\n",
      searchUs / 1000);
  std::printf(
      "  floor, 10,800 empty yields + %d copies of the disk (one per %u ms): %.1f ms"
      " (search / floor = %.2f)\n",
      floorCopies, orv::ScreenCopyRenewAfterMs, floorUs / 1000, searchUs / floorUs);
  std::printf(
      "  per-pixel search, 10,800 yields + 10,800 GetPixel: %.1f ms (per-pixel / search = %.2f)\n",
      perPixelUs / 1000, perPixelUs / searchUs);
  (void)sink;
  orv::ReleaseDC(0, screen);
  return 0;
}
