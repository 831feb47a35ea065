// What the engine's screen reads and yields cost on this desktop: one GetPixel through the
// screen DC, one empty yield, one capture of the rock search's 593 x 593 square.
// Run by tests/wine/bench_platform.sh; prints one line per figure.
#include <cstdio>

#include "platform/forms/runtime.h"
#include "platform/windows_api.h"
#include "platform/win32/win32_backend.h"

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
  orv::win32::Win32Backend backend;
  orv::SetBackend(&backend);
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
  std::printf("twips per pixel: %.2f x %.2f\n", static_cast<double>(backend.TwipsPerPixelX()),
              static_cast<double>(backend.TwipsPerPixelY()));
  std::printf("GetPixel(GetDC(0)): %.1f us per call\n", pixel);
  std::printf("empty DoEvents yield: %.1f us per call\n", yield);
  std::printf("CaptureScreen 593x593: %.0f us per call (%.3f us per pixel)\n", captureUs, captureUs / (593.0 * 593.0));
  (void)sink;
  orv::ReleaseDC(0, screen);
  return 0;
}
