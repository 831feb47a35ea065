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
// And the parts of one probe of that search beyond its yield, one call each with the main window
// in place as in a run: the yield then, GetTickCount, a fresh pixel of the screen copy (its
// freshness check), a tile's copy and its conversion, the game window followed after a fresh
// copy, the screen read noted; and how often a fruitless search copies a tile and how often its
// yields dispatch something.
// Run by tests/wine/bench_platform.sh; prints one line per figure.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/game_window.h"
#include "engine/input_guard.h"
#include "engine/main_form.h"
#include "engine/screen_copy.h"
#include "engine/search_probes.h"
#include "engine/waits.h"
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

// The medians of RunsPerFigure timings of each of `runs`, each timed as a whole, after one run
// of each that is not timed (buffers, caches). The runs take turns, round by round, so that a
// change in what the machine is doing meanwhile weighs on all of them alike.
constexpr int RunsPerFigure = 11;
template <std::size_t N>
std::array<double, N> InterleavedMediansUs(const std::array<std::function<void()>, N>& runs) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  for (const auto& run : runs) run();
  std::array<std::vector<double>, N> timings;
  for (int round = 0; round < RunsPerFigure; ++round) {
    for (std::size_t i = 0; i < N; ++i) {
      LARGE_INTEGER start, end;
      QueryPerformanceCounter(&start);
      runs[i]();
      QueryPerformanceCounter(&end);
      timings[i].push_back(
          static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 /
          static_cast<double>(frequency.QuadPart));
    }
  }
  std::array<double, N> medians{};
  for (std::size_t i = 0; i < N; ++i) {
    std::sort(timings[i].begin(), timings[i].end());
    medians[i] = timings[i][timings[i].size() / 2];
  }
  return medians;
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
  // The game is the idle window, as calibration would bind it, stretched over the screen so
  // that the tick's camera turn and inventory click after the search pass the input checks; the
  // main window lies in the bottom left corner, away from the rock and the buckle. The search
  // follows the game after every fresh copy.
  if (idle != nullptr)
    SetWindowPos(idle, nullptr, -4, -4, 1032, 776, SWP_NOZORDER | SWP_NOACTIVATE);
  orv::MainForm main(orv::MainDesign());
  main.Load();
  SetWindowPos(
      orv::win32::ToHwnd(main.hWnd()), nullptr, 0, 520, 0, 0,
      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  orv::forms::DoEvents();
  orv::RunState& state = main.Run();
  const orv::ScreenPoint buckle{700, 100};
  const orv::ScreenPoint fullCheck = orv::testing::FullCheckPointOf(buckle);
  orv::Hwnd game = idle != nullptr ? orv::win32::FromHwnd(idle) : 0;
  if (game != 0 && orv::GetAncestor(orv::WindowFromPoint(buckle), GA_ROOT) != game) {
    std::puts("the idle window is not under the buckle: the search runs with no game bound");
    game = 0;
  }
  std::uint32_t gameProcess = 0;
  if (game != 0) orv::GetWindowThreadProcessId(game, &gameProcess);
  orv::testing::Calibrate(
      main, {.rock = {512, 384},
             .rockColor = orv::Rgb(1, 2, 3),
             .buckle = buckle,
             .emptyColor = orv::GetPixel(screen, fullCheck.x, fullCheck.y),
             .screenDC = screen,
             .game = game,
             .gameProcessId = gameProcess});
  main.MainTimer1.SetInterval(1000000);  // enabled, as in a run, but never due while we time it
  main.MainTimer1.SetEnabled(true);

  // The parts of a probe, one call each, with the main window in place.
  {
    std::printf("parts of a probe, with the main window in place (the game: %s):\n",
                game != 0 ? "the idle window" : "none");
    const double runYield = MicrosecondsPerCall(20000, [] { orv::forms::DoEvents(); });
    volatile std::uint32_t ticks = 0;
    const double tickCount = MicrosecondsPerCall(20000, [&] { ticks = orv::GetTickCount(); });
    orv::ScreenCopy copy;
    int px = 0;
    const double freshPixel = MicrosecondsPerCall(20000, [&] {
      // fresh but for its renewals
      sink = copy.Pixel(screen, orv::SearchDiskAround({512, 384}), 500 + (px++ % 32), 300);
    });
    orv::ScreenCapture tile;
    int tx = 0;
    const double tileCapture = MicrosecondsPerCall(400, [&] {
      const int left = 64 * (tx++ % 8);
      orv::CaptureScreen(screen, {left, 256, left + 64, 256 + 64}, tile);
    });
    // The same tile's blit alone, into a DIB of the bench's own: the rest of a capture is its
    // conversion and bookkeeping.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, 64, -64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HDC screenHdc = orv::win32::ToHdc(screen);
    const double tileBlit = MicrosecondsPerCall(400, [&] {
      BitBlt(memory, 0, 0, 64, 64, screenHdc, 64 * (tx++ % 8), 256, SRCCOPY);
      GdiFlush();
    });
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    volatile bool followed = false;
    const double follow = MicrosecondsPerCall(2000, [&] { followed = orv::FollowGame(main); });
    const double note = MicrosecondsPerCall(
        20000, [&] { orv::NoteScreenRead(state, {500, 300}, orv::Rgb(9, 9, 9)); });
    // Where a capture clips what it reads: the context's clip box, one GDI call, against the
    // virtual screen's rectangle, four metrics.
    RECT box{};
    volatile int metric = 0;
    const double clipBox =
        MicrosecondsPerCall(2000, [&] { metric = GetClipBox(orv::win32::ToHdc(screen), &box); });
    const double virtualScreen = MicrosecondsPerCall(2000, [&] {
      metric = GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_YVIRTUALSCREEN) +
               GetSystemMetrics(SM_CXVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    });
    std::printf("  empty DoEvents yield: %.1f us per call\n", runYield);
    std::printf("  GetTickCount: %.3f us per call\n", tickCount);
    std::printf("  a fresh pixel of the screen copy (freshness check + read): %.3f us per call\n",
                freshPixel);
    std::printf(
        "  CaptureScreen 64x64: %.1f us per call (its BitBlt + GdiFlush alone %.1f us)\n",
        tileCapture, tileBlit);
    std::printf(
        "  GetClipBox(screen): %.1f us per call; the virtual screen's four GetSystemMetrics: %.1f us\n",
        clipBox, virtualScreen);
    std::printf("  FollowGame: %.1f us per call\n", follow);
    std::printf("  NoteScreenRead: %.3f us per call\n", note);
    // A fruitless tick's own counts: copies made, yields of its length that dispatch something.
    const std::uint64_t copiesBefore = main.SearchCopy().Copies();
    main.MiningTick();
    const std::uint64_t tickCopies = main.SearchCopy().Copies() - copiesBefore;
    int busyYields = 0, messages = 0;
    for (int probe = 0; probe < orv::SearchProbeCount; ++probe) {
      const int dispatched = orv::forms::DoEvents();
      busyYields += dispatched != 0 ? 1 : 0;
      messages += dispatched;
    }
    std::printf(
        "  one fruitless tick makes %llu copies (%.1f ms of follows); of 10,800 yields"
        " %d dispatched something (%d messages)\n",
        static_cast<unsigned long long>(tickCopies),
        static_cast<double>(tickCopies) * follow / 1000, busyYields, messages);
  }

  // The search: one fruitless tick less its fixed waits.
  const auto search = [&] { main.MiningTick(); };

  // The floor: the search's yields, and a copy of the whole disk as often as the copies' age
  // limit asks at the pace of empty yields.
  const orv::PixelRect disk{512 - 296, 384 - 296, 512 + 297, 384 + 297};
  int floorCopies = 0;
  const auto floor = [&] {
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
  };

  // The search as the pixel-by-pixel reading would make it: a yield and a GetPixel per probe.
  const auto perPixel = [&] {
    for (const orv::PixelOffset& probe : orv::SearchProbes()) {
      orv::forms::DoEvents();
      sink = orv::GetPixel(screen, state.RockPt.x + probe.dx, state.RockPt.y + probe.dy);
    }
  };
  // What follows the search in a fruitless tick, timed as it runs there: the camera turn and
  // the inventory click, with their waits and input checks.
  const auto tail = [&] {
    if (main.Spin(orv::CameraTurnAfterMissMs)) main.ClickINV();
  };
  const auto medians =
      InterleavedMediansUs<4>({std::function<void()>(search), floor, perPixel, tail});
  const double searchUs = medians[0] - FixedWaitsOfAFruitlessTickUs;
  const double floorUs = medians[1];
  const double perPixelUs = medians[2];
  main.MainTimer1.SetEnabled(false);

  std::printf(
      "median of %d runs each, timed as whole loops, taking turns:\n", RunsPerFigure);
  std::printf(
      "fruitless search of the engine (tick less its 355 ms of fixed waits): %.1f ms\n",
      searchUs / 1000);
  std::printf(
      "  the camera turn and the inventory click that end the tick: %.1f ms (%.1f ms beyond"
      " their waits)\n",
      medians[3] / 1000, (medians[3] - FixedWaitsOfAFruitlessTickUs) / 1000);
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
