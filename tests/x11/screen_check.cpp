// Checks the X11 desktop's screen read against a picture of the screen taken by someone else
// (a compositor's screenshot, as grim writes it in binary PPM), as under XWayland, where the
// screen is composed from the X windows: over a rectangle (the game's window and what lies over
// and beside it), a capture must equal the picture pixel for pixel wherever a viewable top-level
// X window lies (found in the server's window tree) and read CLR_INVALID everywhere else, and
// GetPixel must read what the capture read at every point of a grid over it. Then a point of the
// screen under no X window must read CLR_INVALID through both. Last, a window of its own shown
// after those reads must be read where it lies, in its colour, and no longer once it is gone.
// Prints "ok   <check>" or "FAIL <check>: <detail>" per check and a summary line; exit status 1
// on any failure.
//
// Usage: screen_check PICTURE.ppm LEFT TOP RIGHT BOTTOM
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_error_handlers.h"

namespace {

using orv::Colorref;
using orv::Hwnd;

constexpr int GridStepPx = 7;
constexpr int WaitMs = 5000, PollMs = 10;
constexpr int OwnWidthPx = 120, OwnHeightPx = 90;
constexpr unsigned OwnRed = 0x12, OwnGreen = 0xA4, OwnBlue = 0x6C;  // a colour the mine never shows

int passed = 0, failed = 0;

void Check(bool ok, const std::string& name, const std::string& detail = "") {
  if (ok) {
    ++passed;
    std::printf("ok   %s\n", name.c_str());
  } else {
    ++failed;
    std::printf("FAIL %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
  std::fflush(stdout);
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

std::string At(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

// The checks own no window.
class NoWindows : public orv::x11::X11WindowDirectory {
 public:
  unsigned long XWindowOf(Hwnd) override { return 0; }
  Hwnd WindowShowing(unsigned long) override { return 0; }
  void HotKeyPressed(Hwnd, int) override {}
};

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Colorref At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)) * 3;
    return orv::Rgb(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
};

// A binary PPM with 255 as its largest value, comments allowed in its header.
bool ReadPpm(const std::string& path, Picture& picture) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  in >> magic;
  if (magic != "P6") return false;
  int values[3] = {0, 0, 0};
  for (int& value : values) {
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    in >> value;
  }
  in.get();  // the one whitespace before the pixels
  if (values[2] != 255 || values[0] <= 0 || values[1] <= 0) return false;
  picture.width = values[0];
  picture.height = values[1];
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
  return static_cast<std::size_t>(in.gcount()) == picture.rgb.size();
}

// The outer rectangles of the viewable InputOutput children of the root.
std::vector<orv::PixelRect> ShownWindowRects(Display* display) {
  std::vector<orv::PixelRect> rects;
  Window root = None, parent = None, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return rects;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display, children[i], &a) == 0) continue;
    if (a.map_state != IsViewable || a.c_class != InputOutput) continue;
    rects.push_back({a.x, a.y, a.x + a.width + 2 * a.border_width, a.y + a.height + 2 * a.border_width});
  }
  if (children != nullptr) XFree(children);
  return rects;
}

bool Covered(const std::vector<orv::PixelRect>& rects, int x, int y) {
  for (const orv::PixelRect& r : rects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// A point of the screen under no shown window, if there is one.
bool PointUnderNoWindow(
    const std::vector<orv::PixelRect>& rects, const orv::PixelRect& screen, orv::ScreenPoint& point) {
  for (int y = screen.bottom - 1; y >= screen.top; y -= GridStepPx) {
    for (int x = screen.right - 1; x >= screen.left; x -= GridStepPx) {
      if (!Covered(rects, x, y)) {
        point = {x, y};
        return true;
      }
    }
  }
  return false;
}

// Waits for an event of the type on the window, up to WaitMs.
bool WaitForEvent(Display* display, Window window, int type) {
  for (int waited = 0; waited < WaitMs; waited += PollMs) {
    XEvent event;
    if (XCheckTypedWindowEvent(display, window, type, &event)) return true;
    usleep(PollMs * 1000);
  }
  return false;
}

// How many pixels of the rectangle read the colour.
int CountColour(orv::Desktop& desktop, orv::Hdc dc, const orv::PixelRect& rect, Colorref colour) {
  orv::ScreenCapture capture;
  desktop.CaptureScreen(dc, rect, capture);
  int count = 0;
  for (const Colorref pixel : capture.pixels) count += pixel == colour ? 1 : 0;
  return count;
}

// A window of the check's own, shown after the first reads, then taken away.
void CheckAWindowShownLater(Display* display, orv::Desktop& desktop, orv::Hdc dc) {
  XColor colour{};
  colour.red = OwnRed << 8;
  colour.green = OwnGreen << 8;
  colour.blue = OwnBlue << 8;
  XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &colour);
  const Window own = XCreateSimpleWindow(
      display, DefaultRootWindow(display), 0, 0, OwnWidthPx, OwnHeightPx, 0, colour.pixel,
      colour.pixel);
  XSelectInput(display, own, ExposureMask | StructureNotifyMask);
  XMapWindow(display, own);
  const bool exposed = WaitForEvent(display, own, Expose);
  XWindowAttributes a{};
  XGetWindowAttributes(display, own, &a);
  int x = 0, y = 0;
  Window child = None;
  XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  const orv::PixelRect inside{x, y, x + a.width, y + a.height};
  const Colorref expected = orv::Rgb(OwnRed, OwnGreen, OwnBlue);
  const int shown = exposed ? CountColour(desktop, dc, inside, expected) : 0;
  Check(
      exposed && shown == a.width * a.height, "a window shown after the first reads is read where it lies",
      std::to_string(shown) + " of " + std::to_string(a.width * a.height) + " pixels at " +
          At(x, y) + " in its colour");
  XUnmapWindow(display, own);
  const bool unmapped = WaitForEvent(display, own, UnmapNotify);
  XSync(display, False);
  const int left = unmapped ? CountColour(desktop, dc, inside, expected) : -1;
  Check(unmapped && left == 0, "and once it is gone no longer", std::to_string(left) + " pixels");
  XDestroyWindow(display, own);
  XSync(display, False);
}

}  // namespace
int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: screen_check PICTURE.ppm LEFT TOP RIGHT BOTTOM\n");
    return 2;
  }
  Picture picture;
  if (!ReadPpm(argv[1], picture)) {
    std::printf("FAIL the picture %s is no binary PPM\n", argv[1]);
    return 1;
  }
  const orv::PixelRect rect{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::printf("FAIL no X display\n");
    return 1;
  }
  // As orveler does: an X error (a read the server refuses) is written out and the read fails.
  orv::x11::InstallErrorHandlers("screen_check", nullptr);
  NoWindows windows;
  {
    orv::x11::X11Desktop desktop(display, windows);
    const std::vector<orv::PixelRect> shown = ShownWindowRects(display);
    const orv::Hdc dc = desktop.GetDC(0);
    const orv::PixelRect screen = desktop.ScreenRect();
    Check(
        screen.Width() == picture.width && screen.Height() == picture.height,
        "the screen is as large as the picture",
        std::to_string(screen.Width()) + "x" + std::to_string(screen.Height()) + " against " +
            std::to_string(picture.width) + "x" + std::to_string(picture.height));
    const bool inside = rect.left >= 0 && rect.top >= 0 && rect.right <= picture.width &&
                        rect.bottom <= picture.height && rect.Width() > 0 && rect.Height() > 0;
    Check(inside, "the rectangle lies within the picture");
    if (inside) {
      orv::ScreenCapture capture;
      desktop.CaptureScreen(dc, rect, capture);
      int differ = 0;
      std::string first;
      for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
          if (const Colorref expected =
                  Covered(shown, x, y) ? picture.At(x, y) : orv::CLR_INVALID;
              capture.At(x, y) != expected && differ++ == 0)
            first = At(x, y) + " read " + Hex(capture.At(x, y)) + ", expected " + Hex(expected);
      Check(
          differ == 0,
          "a capture over the game equals the compositor's picture where X windows lie, and "
          "reads CLR_INVALID elsewhere",
          std::to_string(differ) + " of " + std::to_string(rect.Width() * rect.Height()) +
              " pixels differ, first " + first);
      differ = 0;
      first.clear();
      for (int y = rect.top; y < rect.bottom; y += GridStepPx)
        for (int x = rect.left; x < rect.right; x += GridStepPx) {
          const Colorref single = desktop.GetPixel(dc, x, y);
          if (single != capture.At(x, y) && differ++ == 0)
            first = At(x, y) + " GetPixel " + Hex(single) + ", the capture " + Hex(capture.At(x, y));
        }
      Check(differ == 0, "GetPixel reads what the capture read over the game", first);
    }
    orv::ScreenPoint empty{};
    if (PointUnderNoWindow(shown, screen, empty)) {
      orv::ScreenCapture capture;
      desktop.CaptureScreen(dc, {empty.x, empty.y, empty.x + 1, empty.y + 1}, capture);
      const Colorref single = desktop.GetPixel(dc, empty.x, empty.y);
      Check(
          single == orv::CLR_INVALID && capture.At(empty.x, empty.y) == orv::CLR_INVALID,
          "a point under no X window reads CLR_INVALID",
          At(empty.x, empty.y) + " GetPixel " + Hex(single) + ", a capture " +
              Hex(capture.At(empty.x, empty.y)));
    } else {
      std::printf("skip a point under no X window: X windows cover the whole screen\n");
    }
    CheckAWindowShownLater(display, desktop, dc);
    desktop.ReleaseDC(0, dc);
  }
  XCloseDisplay(display);
  std::printf("screen_check: %d passed, %d failed\n", passed, failed);
  return failed == 0 && passed > 0 ? 0 : 1;
}
