// Another client on the test display: a plain Xlib window painting the bands of
// target_colours.h, logging what reaches it (button presses with their screen coordinates,
// keys, focus) one line at a time. It says which process it is in _NET_WM_PID, as most
// toolkits do. It ends on SIGTERM or after its time limit. Options:
//   --grab-ctrl-s     also holds CTRL+S, as another program's hot key would
//   --pid-on-leader   _NET_WM_PID only on a group leader window (WM_CLIENT_LEADER), not its own
//   --without-pid     no _NET_WM_PID at all
//   --at X Y          where the window goes (100, 120 unless given)
//   --size W H        its size (the bands' 400 x 300 unless given; below the bands it is black)
//   --above           always on top (_NET_WM_STATE_ABOVE from the start) and never taking the
//                     keyboard (WM_HINTS input false), as an overlay or a notification would
//   --watch           a watcher: also logs pointer moves, and every line ends with " ms=" and
//                     the wall clock in milliseconds
//
// Usage: target_window LOG_FILE [options] [--seconds N]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "tests/x11/target_colours.h"

namespace {

constexpr int DefaultSeconds = 120;
constexpr int PollMs = 50;
constexpr int DefaultX = 100, DefaultY = 120;
constexpr long MillisecondsPerSecond = 1000;
constexpr long NanosecondsPerMillisecond = 1'000'000;
// Written by the signal handler and read on each pass of the event loop; a volatile sig_atomic_t
// is a type a handler may set.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

enum class PidPlace { Window, Leader, Nowhere };

struct Options {
  bool grabCtrlS = false;
  PidPlace pid = PidPlace::Window;
  int x = DefaultX, y = DefaultY;
  int width = orv::x11test::TargetWidthPx, height = orv::x11test::TargetHeightPx;
  bool watch = false;
  bool above = false;
  int seconds = DefaultSeconds;
};

// The end of a log line: nothing, or the wall clock for a watcher.
std::string LineEnd(const Options& options) {
  if (!options.watch) return "\n";
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const long long ms = static_cast<long long>(now.tv_sec) * MillisecondsPerSecond +
                       now.tv_nsec / NanosecondsPerMillisecond;
  return " ms=" + std::to_string(ms) + "\n";
}

void SetPid(Display* display, Window window) {
  const auto pid = static_cast<unsigned long>(getpid());
  XChangeProperty(
      display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
      reinterpret_cast<const unsigned char*>(&pid), 1);
}

void SetLeader(Display* display, Window window, Window leader) {
  XChangeProperty(
      display, window, XInternAtom(display, "WM_CLIENT_LEADER", False), XA_WINDOW, 32,
      PropModeReplace, reinterpret_cast<const unsigned char*>(&leader), 1);
}

// Multiplying by 0x101 repeats the byte in both halves of X's 16-bit channel, so 0x84 becomes
// 0x8484 and 0xFF becomes the full 0xFFFF. XAllocColor then fills in the pixel value for the
// default colormap.
unsigned long PixelOf(Display* display, const orv::x11test::Band& band) {
  XColor colour{};
  colour.red = static_cast<unsigned short>(band.red * 0x101);
  colour.green = static_cast<unsigned short>(band.green * 0x101);
  colour.blue = static_cast<unsigned short>(band.blue * 0x101);
  colour.flags = DoRed | DoGreen | DoBlue;
  XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
  return colour.pixel;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: target_window LOG_FILE [options] [--seconds N]\n");
    return 2;
  }
  Options options;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    const bool hasOne = i + 1 < argc, hasTwo = i + 2 < argc;
    if (option == "--grab-ctrl-s") options.grabCtrlS = true;
    if (option == "--pid-on-leader") options.pid = PidPlace::Leader;
    if (option == "--without-pid") options.pid = PidPlace::Nowhere;
    if (option == "--watch") options.watch = true;
    if (option == "--above") options.above = true;
    if (option == "--seconds" && hasOne) options.seconds = std::atoi(argv[++i]);
    if (option == "--at" && hasTwo) {
      options.x = std::atoi(argv[++i]);
      options.y = std::atoi(argv[++i]);
    }
    if (option == "--size" && hasTwo) {
      options.width = std::atoi(argv[++i]);
      options.height = std::atoi(argv[++i]);
    }
  }
  FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) return 2;
  setvbuf(log, nullptr, _IOLBF, 0);
  std::signal(SIGTERM, RequestStop);
  std::signal(SIGINT, RequestStop);

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(log, "NO DISPLAY\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  const Window window = XCreateSimpleWindow(
      display, root, options.x, options.y, static_cast<unsigned>(options.width),
      static_cast<unsigned>(options.height), 0, BlackPixel(display, screen),
      BlackPixel(display, screen));
  XStoreName(display, window, options.watch ? "x11-test-watcher" : "x11-test-target");
  XSizeHints hints{};
  hints.flags = PPosition | USPosition;
  hints.x = options.x;
  hints.y = options.y;
  XSetWMNormalHints(display, window, &hints);
  if (options.pid == PidPlace::Window) SetPid(display, window);
  if (options.pid == PidPlace::Leader) {
    const Window leader = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);  // never shown
    SetPid(display, leader);
    SetLeader(display, window, leader);
  }
  XSelectInput(
      display, window,
      ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask |
          FocusChangeMask | StructureNotifyMask | (options.watch ? PointerMotionMask : 0));
  GC gc = XCreateGC(display, window, 0, nullptr);
  unsigned long pixels[orv::x11test::Bands.size()];
  for (std::size_t i = 0; i < orv::x11test::Bands.size(); ++i)
    pixels[i] = PixelOf(display, orv::x11test::Bands[i]);

  if (options.grabCtrlS) {
    const KeyCode s = XKeysymToKeycode(display, XK_s);
    XGrabKey(display, s, ControlMask, root, False, GrabModeAsync, GrabModeAsync);
    XSync(display, False);
    std::fprintf(log, "GRAB ctrl+s%s", LineEnd(options).c_str());
  }
  if (options.above) {
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    XChangeProperty(
        display, window, state, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&above), 1);
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    wmHints.input = False;
    XSetWMHints(display, window, &wmHints);
  }
  XMapWindow(display, window);
  XFlush(display);

  bool ready = false;
  const std::time_t end = std::time(nullptr) + options.seconds;
  while (stopRequested == 0 && std::time(nullptr) < end) {
    if (XPending(display) == 0) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, PollMs);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case Expose:
        for (std::size_t i = 0; i < orv::x11test::Bands.size(); ++i) {
          XSetForeground(display, gc, pixels[i]);
          XFillRectangle(
              display, window, gc, 0, static_cast<int>(i) * orv::x11test::BandHeightPx,
              static_cast<unsigned>(options.width), orv::x11test::BandHeightPx);
        }
        XSync(display, False);
        if (!ready && event.xexpose.count == 0) {
          int x = 0, y = 0;
          Window child = None;
          XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
          std::fprintf(log, "READY %lu %d %d%s", window, x, y, LineEnd(options).c_str());
          ready = true;
        }
        break;
      case ButtonPress:
      case ButtonRelease:
        std::fprintf(
            log, "BUTTON %s %u %d %d%s", event.type == ButtonPress ? "press" : "release",
            event.xbutton.button, event.xbutton.x_root, event.xbutton.y_root,
            LineEnd(options).c_str());
        break;
      case MotionNotify:
        std::fprintf(
            log, "MOTION %d %d%s", event.xmotion.x_root, event.xmotion.y_root,
            LineEnd(options).c_str());
        break;
      case KeyPress:
      case KeyRelease: {
        const KeySym symbol = XLookupKeysym(&event.xkey, 0);
        const char* name = XKeysymToString(symbol);
        std::fprintf(
            log, "KEY %s %s state=%u%s", event.type == KeyPress ? "press" : "release",
            name != nullptr ? name : "?", event.xkey.state, LineEnd(options).c_str());
        break;
      }
      case FocusIn: std::fprintf(log, "FOCUS in%s", LineEnd(options).c_str()); break;
      case FocusOut: std::fprintf(log, "FOCUS out%s", LineEnd(options).c_str()); break;
      default: break;
    }
  }
  XCloseDisplay(display);
  return 0;
}
