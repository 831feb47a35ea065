// What the engine's screen reads and yields cost on this desktop: one GetPixel through the
// screen DC, one empty yield, one capture of the rock search's 593 x 593 square.
// And what a fruitless rock search of the real engine costs here, against its floor: the
// 10,800 yields it makes plus one capture (what the stop key's responsiveness asks for), and
// against the 10,800 GetPixel calls that reading the screen pixel by pixel would cost.
// Run by tests/wine/bench_platform.sh; prints one line per figure.
#include <cstdio>

#include "engine/main_form.h"
#include "engine/main_mod.h"
#include "ui/main_design.h"

#include "platform/forms/runtime.h"
#include "platform/windows_api.h"
#include "platform/win32/win32_platform.h"

namespace {

double MicrosecondsPerCall(int calls, auto&& call) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  call();  // first call outside the timing: buffers, caches
  QueryPerformanceCounter(&start);
  for (int i = 0; i < calls; ++i) call();
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart) / calls;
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
  const double pixel = MicrosecondsPerCall(3000, [&] { sink = orv::GetPixel(screen, 100 + (x++ % 500), 300); });
  const double yield = MicrosecondsPerCall(20000, [] { orv::forms::DoEvents(); });
  orv::ScreenCapture capture;
  const orv::PixelRect square{215, 87, 215 + 593, 87 + 593};
  const double captureUs = MicrosecondsPerCall(40, [&] { orv::CaptureScreen(screen, square, capture); });
  std::printf("twips per pixel: %.2f x %.2f\n", static_cast<double>(platform.desktop.TwipsPerPixelX()),
              static_cast<double>(platform.desktop.TwipsPerPixelY()));
  std::printf("GetPixel(GetDC(0)): %.1f us per call\n", pixel);
  std::printf("empty DoEvents yield: %.1f us per call\n", yield);
  std::printf("CaptureScreen 593x593: %.0f us per call (%.3f us per pixel)\n", captureUs, captureUs / (593.0 * 593.0));

  // A fruitless search: a rock colour that is nowhere on the screen, and an inventory whose
  // last slot reads as empty. The tick's own camera turn and inventory click wait 355 ms.
  constexpr double FixedWaitsOfAFruitlessTickUs = (255 + 100) * 1000.0;
  constexpr int ProbesOfASearch = 10800;
  orv::MainForm main(orv::MainDesign());
  main.Load();
  orv::RunState& state = orv::MainMod::State;
  state.ScreenDC = screen;
  state.RockPt = {512, 384};
  state.RockColor = orv::Rgb(1, 2, 3);
  state.InvPt = {950, 20};
  state.FullCheckX = state.InvPt.x + 63;
  state.FullCheckY = state.InvPt.y + 262;
  state.EmptyColor = orv::GetPixel(screen, state.FullCheckX, state.FullCheckY);
  main.MainTimer1.SetInterval(1000000);  // enabled, as in a run, but never due while we time it
  main.MainTimer1.SetEnabled(true);
  const double tickUs = MicrosecondsPerCall(3, [&] { main.MainTimer1_Timer(); });
  main.MainTimer1.SetEnabled(false);
  const double searchUs = tickUs - FixedWaitsOfAFruitlessTickUs;
  const double floorUs = ProbesOfASearch * yield + captureUs;
  std::printf("fruitless search (tick less its 355 ms of fixed waits): %.0f ms\n", searchUs / 1000);
  std::printf("  floor, 10,800 empty yields + one capture: %.0f ms (search / floor = %.2f)\n", floorUs / 1000,
              searchUs / floorUs);
  std::printf("  10,800 GetPixel calls instead: %.0f ms\n", ProbesOfASearch * pixel / 1000);
  (void)sink;
  orv::ReleaseDC(0, screen);
  return 0;
}
