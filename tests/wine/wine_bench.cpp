// What the engine's screen reads and yields cost on this desktop: one GetPixel through the
// screen DC, one empty yield, one capture of the rock search's 593 x 593 square.
// And what a fruitless rock search of the real engine costs here, against its floor: the
// 10,800 yields it makes plus the copies of the disk that the copies' age limit asks for at
// that pace, and against a search reading the screen pixel by pixel (10,800 yields and 10,800
// GetPixel calls).
// And what the checks made before every input cost, one call each and all of them together as one
// input's worth: the cursor read, the monitors, the game window's state and place, the window
// under the target with its top-level window and process, the keyboard's window. The game is
// another program's window (the idle window that bench_platform.sh starts).
// Run by tests/wine/bench_platform.sh; prints one line per figure.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/main_form.h"
#include "engine/screen_copy.h"
#include "engine/search_probes.h"
#include "tests/engine/calibrated_run.h"
#include "ui/main_design.h"

#include "app/win32_platform.h"
#include "forms/runtime.h"
#include "platform/win32/handles.h"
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

  // The checks before every input, against another program's window as the game.
  HWND idle = FindWindowA(nullptr, "Orveler idle window");
  if (idle == nullptr) {
    std::puts("no idle window: the checks before every input are not timed");
  } else {
    const orv::Hwnd game = orv::win32::FromHwnd(idle);
    orv::PixelRect client{};
    orv::GetClientRectOnScreen(game, &client);
    const orv::ScreenPoint target{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    orv::SetCursorPos(target.x, target.y);
    orv::ScreenPoint cursor{};
    std::uint32_t process = 0;
    volatile std::size_t monitors = 0;
    volatile orv::Hwnd window = 0, root = 0;
    volatile int flag = 0;
    struct Figure {
      const char* name;
      std::function<void()> call;
    };
    const Figure figures[] = {
        {"GetCursorPos", [&] { flag = orv::GetCursorPos(&cursor); }},
        {"MonitorRects (EnumDisplayMonitors)", [&] { monitors = orv::MonitorRects().size(); }},
        {"IsWindow", [&] { flag = orv::IsWindow(game); }},
        {"IsIconic", [&] { flag = orv::IsIconic(game); }},
        {"GetClientRectOnScreen", [&] { flag = orv::GetClientRectOnScreen(game, &client); }},
        {"WindowFromPoint + GetAncestor(GA_ROOT) + GetWindowThreadProcessId",
         [&] {
           root = orv::GetAncestor(orv::WindowFromPoint(target), GA_ROOT);
           orv::GetWindowThreadProcessId(root, &process);
         }},
        {"GetForegroundWindow", [&] { window = orv::GetForegroundWindow(); }},
    };
    double sum = 0;
    for (const Figure& figure : figures) {
      const double us = MicrosecondsPerCall(2000, figure.call);
      sum += us;
      std::printf("%s: %.1f us per call\n", figure.name, us);
    }
    const double oneInput = MicrosecondsPerCall(2000, [&] {
      for (const Figure& figure : figures) figure.call();
    });
    std::printf(
        "all the checks of one input, one after the other: %.1f us (sum of the figures %.1f us); "
        "the window at the target is %s\n",
        oneInput, sum, root == game ? "the game" : "not the game");
  }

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
