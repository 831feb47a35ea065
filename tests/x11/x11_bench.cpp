// Speed of the X11 desktop's hot paths, on whatever X display DISPLAY names: one root pixel
// read, a 593 x 593 capture (the mining tick's search disk) beside the server's copy alone and
// two memcpys of the same bytes for scale (fresh from the server, and warm), an empty event
// poll, the check of the game's window a tick makes (whether it exists, and the top-level
// window under a point over another client), each check a run makes before an input and all of
// them together (the cursor, the monitors, the game window's state and place, the window under
// the target and its process), and, when built with FLTK, Fl::check() with one window
// shown (the forms host's yield). Prints one line per figure: "<name> <median µs> (min <µs>)".
//
// Usage: x11_bench [ROUNDS]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/x11/x11_desktop.h"

#if defined(ORV_BENCH_FLTK)
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#endif

namespace {

constexpr int CaptureSidePx = 593;
constexpr int DefaultRounds = 31;

class NoWindows : public orv::x11::X11WindowDirectory {
 public:
  unsigned long XWindowOf(orv::Hwnd) override { return 0; }
  orv::Hwnd WindowShowing(unsigned long) override { return 0; }
  void HotKeyPressed(orv::Hwnd, int) override {}
};

struct Figure {
  double medianUs, minUs;
};

// Times `calls` calls of work per round; the median and the fastest round, per call.
template <typename Work>
Figure Measure(int rounds, int calls, Work work) {
  std::vector<double> perCall;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) work(i);
    const std::chrono::duration<double, std::micro> elapsed =
        std::chrono::steady_clock::now() - start;
    perCall.push_back(elapsed.count() / calls);
  }
  std::sort(perCall.begin(), perCall.end());
  return Figure{perCall[perCall.size() / 2], perCall.front()};
}

struct Work {
  const char* name;
  std::function<void(int)> run;
};

// Like Measure, for several works at once: each round times every work in turn.
std::vector<Figure> MeasureTogether(int rounds, int calls, const std::vector<Work>& works) {
  std::vector<std::vector<double>> perCall(works.size());
  for (int r = 0; r < rounds; ++r)
    for (std::size_t w = 0; w < works.size(); ++w) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < calls; ++i) works[w].run(i);
      const std::chrono::duration<double, std::micro> elapsed =
          std::chrono::steady_clock::now() - start;
      perCall[w].push_back(elapsed.count() / calls);
    }
  std::vector<Figure> figures;
  for (std::vector<double>& times : perCall) {
    std::sort(times.begin(), times.end());
    figures.push_back(Figure{times[times.size() / 2], times.front()});
  }
  return figures;
}

void Print(const char* name, const Figure& figure) {
  std::printf("%-40s %10.2f us  (min %.2f)\n", name, figure.medianUs, figure.minUs);
}

// The desktop lives only inside: it gives its grabs and segment back before the display closes.
void RunBench(Display* display, int rounds) {
  NoWindows windows;
  orv::x11::X11Desktop desktop(display, windows);
  const orv::Hdc dc = desktop.GetDC(0);
  std::printf(
      "screen %dx%d, depth %d, MIT-SHM %s\n", desktop.ScreenRect().Width(),
      desktop.ScreenRect().Height(), DefaultDepth(display, DefaultScreen(display)),
      XShmQueryExtension(display) ? "yes" : "no");

  volatile orv::Colorref sink = 0;
  const Figure pixel =
      Measure(rounds, 500, [&](int i) { sink = desktop.GetPixel(dc, 100 + i % 400, 200); });
  Print("GetPixel, one root pixel", pixel);

  const orv::PixelRect disk{200, 80, 200 + CaptureSidePx, 80 + CaptureSidePx};
  orv::ScreenCapture capture;
  desktop.CaptureScreen(dc, disk, capture);  // the segment and the buffer are made once
  std::printf(
      "capture through %s\n", desktop.CapturesThroughSharedMemory() ? "MIT-SHM" : "XGetImage");

  // The capture beside what it is made of, measured in the same rounds (one after the other in
  // each), so that a busy machine slows them alike: the server's copy into shared memory
  // alone; that copy then a memcpy out of it, i.e. the same bytes fresh from the server; and a
  // memcpy of bytes this process has just touched.
  XShmSegmentInfo segment{};
  XImage* image = XShmCreateImage(
      display, DefaultVisual(display, DefaultScreen(display)),
      static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))), ZPixmap, nullptr,
      &segment, CaptureSidePx, CaptureSidePx);
  segment.shmid = shmget(
      IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * CaptureSidePx,
      IPC_CREAT | 0600);
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, nullptr);
  const std::size_t bytes = capture.pixels.size() * sizeof(orv::Colorref);
  std::vector<char> out(bytes), from(bytes, 1), to(bytes, 0);
  auto shmGet = [&] {
    XShmGetImage(display, DefaultRootWindow(display), image, disk.left, disk.top, ~0ul);
  };
  std::vector<Work> works = {
      {"CaptureScreen 593 x 593", [&](int) { desktop.CaptureScreen(dc, disk, capture); }},
      {"XShmGetImage 593 x 593 alone", [&](int) { shmGet(); }},
      {"XShmGetImage, then memcpy out of it",
       [&](int) {
         shmGet();
         std::memcpy(out.data(), image->data, bytes);
       }},
      {"memcpy of the same bytes, warm",
       [&](int i) {
         from[static_cast<std::size_t>(i)] = static_cast<char>(i);
         std::memcpy(to.data(), from.data(), bytes);
       }},
  };
  const std::vector<Figure> figures = MeasureTogether(rounds, 10, works);
  for (std::size_t i = 0; i < works.size(); ++i) Print(works[i].name, figures[i]);
  const Figure& copy = figures[0];
  const Figure& fresh = figures[2];
  const Figure& warm = figures[3];
  std::printf(
      "%-34s %10.2f x   (min over min %.2f x)\n", "capture / memcpy, warm",
      copy.medianUs / warm.medianUs, copy.minUs / warm.minUs);
  std::printf(
      "%-34s %10.2f x   (min over min %.2f x)\n", "capture / XShmGetImage then memcpy",
      copy.medianUs / fresh.medianUs, copy.minUs / fresh.minUs);
  XShmDetach(display, &segment);
  XSync(display, False);
  shmdt(segment.shmaddr);
  image->data = nullptr;
  XDestroyImage(image);

  volatile int pending = 0;
  const Figure poll = Measure(rounds, 20000, [&](int) { pending = XPending(display); });
  Print("empty yield, XPending poll", poll);

  // Over target_window, which bench_x11.sh starts at (100, 120).
  const orv::ScreenPoint overTarget{300, 270};
  const orv::Hwnd top = desktop.GetAncestor(desktop.WindowFromPoint(overTarget), orv::GA_ROOT);
  volatile orv::Hwnd seen = 0;
  const Figure gameCheck = Measure(rounds, 200, [&](int) {
    seen = desktop.IsWindow(top) != 0
               ? desktop.GetAncestor(desktop.WindowFromPoint(overTarget), orv::GA_ROOT)
               : 0;
  });
  Print(
      top != 0 ? "game check: IsWindow, window at point" : "game check (no window found!)",
      gameCheck);

  // What a run asks before each input, one call at a time and then in the engine's order: the
  // cursor; the monitors (for the fail-safe corners); the game window there, shown, and where;
  // the top-level window under the target point and its process.
  volatile int answered = 0;
  orv::ScreenPoint cursor{};
  orv::PixelRect client{};
  std::uint32_t process = 0;
  auto topLevelAndProcess = [&] {
    const orv::Hwnd at = desktop.GetAncestor(desktop.WindowFromPoint(overTarget), orv::GA_ROOT);
    desktop.GetWindowThreadProcessId(at, &process);
    return at;
  };
  const std::vector<Work> checks = {
      {"GetCursorPos", [&](int) { answered = desktop.GetCursorPos(&cursor); }},
      {"MonitorRects", [&](int) { answered = static_cast<int>(desktop.MonitorRects().size()); }},
      {"IsWindow", [&](int) { answered = desktop.IsWindow(top); }},
      {"IsIconic", [&](int) { answered = desktop.IsIconic(top); }},
      {"GetClientRectOnScreen",
       [&](int) { answered = desktop.GetClientRectOnScreen(top, &client); }},
      {"WindowFromPoint, GetAncestor, process",
       [&](int) { answered = static_cast<int>(topLevelAndProcess()); }},
      {"the checks before an input, all",
       [&](int) {
         answered = desktop.GetCursorPos(&cursor) +
                    static_cast<int>(desktop.MonitorRects().size()) + desktop.IsWindow(top) +
                    desktop.IsIconic(top) + desktop.GetClientRectOnScreen(top, &client) +
                    static_cast<int>(topLevelAndProcess());
       }},
  };
  const std::vector<Figure> checkFigures = MeasureTogether(rounds, 100, checks);
  for (std::size_t i = 0; i < checks.size(); ++i) Print(checks[i].name, checkFigures[i]);
  std::printf(
      "monitors: %zu, the game window %s\n", desktop.MonitorRects().size(),
      top != 0 && desktop.GetClientRectOnScreen(top, &client) != 0 ? "found" : "NOT found");

#if defined(ORV_BENCH_FLTK)
  Fl_Window window(300, 200, "x11-bench");
  window.show();
  for (int i = 0; i < 50; ++i) Fl::check();
  const Figure check = Measure(rounds, 5000, [&](int) { Fl::check(); });
  Print("empty yield, Fl::check()", check);
  window.hide();
#endif
  (void)sink;
  (void)pending;
  (void)seen;
  (void)answered;
  desktop.ReleaseDC(0, dc);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : DefaultRounds;
#if defined(ORV_BENCH_FLTK)
  fl_open_display();
  Display* display = fl_display;
#else
  Display* display = XOpenDisplay(nullptr);
#endif
  if (display == nullptr) {
    std::fprintf(stderr, "x11_bench: no X display\n");
    return 1;
  }
  RunBench(display, rounds);
#if !defined(ORV_BENCH_FLTK)
  XCloseDisplay(display);
#endif
  return 0;
}
