// Another client on the test display: a plain Xlib window painting the bands of
// target_colours.h, logging what reaches it (button presses with their screen coordinates,
// keys, focus) one line at a time. With --grab-ctrl-s it also holds CTRL+S as another
// program's hot key would. It ends on SIGTERM or after its time limit.
//
// Usage: target_window LOG_FILE [--grab-ctrl-s] [--seconds N]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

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
constexpr int WindowX = 100, WindowY = 120;
// Written by the signal handler and read on each pass of the event loop; a volatile sig_atomic_t
// is a type a handler may set.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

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
    std::fprintf(stderr, "usage: target_window LOG_FILE [--grab-ctrl-s] [--seconds N]\n");
    return 2;
  }
  bool grabCtrlS = false;
  int seconds = DefaultSeconds;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--grab-ctrl-s") == 0) grabCtrlS = true;
    // The inner ++i consumes the number as well; a trailing --seconds without one leaves the
    // default in place.
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[++i]);
  }
  FILE* log = std::fopen(argv[1], "w");
  if (log == nullptr) return 2;
  // Line buffering lets a reader follow the log while this process is still running.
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
      display, root, WindowX, WindowY, orv::x11test::TargetWidthPx, orv::x11test::TargetHeightPx, 0,
      BlackPixel(display, screen), BlackPixel(display, screen));
  XStoreName(display, window, "x11-test-target");
  XSizeHints hints{};
  // Asks the window manager to keep the given position instead of choosing its own.
  hints.flags = PPosition | USPosition;
  hints.x = WindowX;
  hints.y = WindowY;
  XSetWMNormalHints(display, window, &hints);
  XSelectInput(
      display, window,
      ExposureMask | ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask |
          FocusChangeMask | StructureNotifyMask);
  GC gc = XCreateGC(display, window, 0, nullptr);
  unsigned long pixels[orv::x11test::Bands.size()];
  for (std::size_t i = 0; i < orv::x11test::Bands.size(); ++i)
    pixels[i] = PixelOf(display, orv::x11test::Bands[i]);

  if (grabCtrlS) {
    const KeyCode s = XKeysymToKeycode(display, XK_s);
    // The modifiers must match exactly, so CTRL+S with Num Lock or Shift held does not trigger the
    // grab.
    XGrabKey(display, s, ControlMask, root, False, GrabModeAsync, GrabModeAsync);
    // Makes the server handle the grab before the log line announces it; if another client already
    // holds the key, Xlib's default error handler ends the process here.
    XSync(display, False);
    std::fprintf(log, "GRAB ctrl+s\n");
  }
  XMapWindow(display, window);
  XFlush(display);

  bool ready = false;
  const std::time_t end = std::time(nullptr) + seconds;
  while (stopRequested == 0 && std::time(nullptr) < end) {
    // Events already in Xlib's queue no longer make the socket readable, so poll is only used once
    // the queue is empty. Its timeout bounds how late the stop flag and the time limit are
    // noticed.
    if (XPending(display) == 0) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, PollMs);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    switch (event.type) {
      case Expose:
        // Repaints every band whichever part was exposed; band 2, for example, fills rows 120 to
        // 179.
        for (std::size_t i = 0; i < orv::x11test::Bands.size(); ++i) {
          XSetForeground(display, gc, pixels[i]);
          XFillRectangle(
              display, window, gc, 0, static_cast<int>(i) * orv::x11test::BandHeightPx,
              orv::x11test::TargetWidthPx, orv::x11test::BandHeightPx);
        }
        // The server has drawn the bands before READY is logged, so a reader that waits for that
        // line can read their pixels.
        XSync(display, False);
        // A count of 0 marks the last Expose of a series; the flag keeps READY to one line.
        if (!ready && event.xexpose.count == 0) {
          int x = 0, y = 0;
          Window child = None;
          // Reports where the window really is, since a window manager's frame can shift it from
          // the requested position.
          XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
          std::fprintf(log, "READY %lu %d %d\n", window, x, y);
          ready = true;
        }
        break;
      case ButtonPress:
      case ButtonRelease:
        std::fprintf(
            log, "BUTTON %s %u %d %d\n", event.type == ButtonPress ? "press" : "release",
            event.xbutton.button, event.xbutton.x_root, event.xbutton.y_root);
        break;
      case KeyPress:
      case KeyRelease: {
        // Index 0 gives the unshifted symbol, so Shift+S is logged as "s" and the Shift shows only
        // in state.
        const KeySym symbol = XLookupKeysym(&event.xkey, 0);
        const char* name = XKeysymToString(symbol);
        std::fprintf(
            log, "KEY %s %s state=%u\n", event.type == KeyPress ? "press" : "release",
            name != nullptr ? name : "?", event.xkey.state);
        break;
      }
      case FocusIn: std::fprintf(log, "FOCUS in\n"); break;
      case FocusOut: std::fprintf(log, "FOCUS out\n"); break;
      default: break;
    }
  }
  XCloseDisplay(display);
  return 0;
}
