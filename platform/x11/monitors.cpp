#include "platform/x11/monitors.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>

namespace orv::x11 {
namespace {

// XRRGetMonitors arrived with RandR 1.5.
constexpr int RandrMonitorsMajor = 1, RandrMonitorsMinor = 5;

PixelRect RectOf(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

}  // namespace

X11Monitors::X11Monitors(Display* display) : display_(display), root_(DefaultRootWindow(display)) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (XRRQueryExtension(display_, &event, &error) && XRRQueryVersion(display_, &major, &minor)) {
    randrMonitors_ =
        major > RandrMonitorsMajor || (major == RandrMonitorsMajor && minor >= RandrMonitorsMinor);
  }
  xinerama_ = XineramaQueryExtension(display_, &event, &error) != 0;
}

std::vector<PixelRect> X11Monitors::Rects() const {
  if (std::vector<PixelRect> rects = RandrRects(); !rects.empty()) return rects;
  if (std::vector<PixelRect> rects = XineramaRects(); !rects.empty()) return rects;
  return {RootRect()};
}

// The active monitors only: one whose outputs are all off shows nothing.
std::vector<PixelRect> X11Monitors::RandrRects() const {
  std::vector<PixelRect> rects;
  if (!randrMonitors_) return rects;
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(display_, root_, True, &count);
  if (monitors == nullptr) return rects;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    if (monitor.width <= 0 || monitor.height <= 0) continue;
    const PixelRect rect = RectOf(monitor.x, monitor.y, monitor.width, monitor.height);
    if (monitor.primary) {
      rects.insert(rects.begin(), rect);
    } else {
      rects.push_back(rect);
    }
  }
  XRRFreeMonitors(monitors);
  return rects;
}

// Xinerama names no primary: its first screen is the one a window manager treats as such.
std::vector<PixelRect> X11Monitors::XineramaRects() const {
  std::vector<PixelRect> rects;
  if (!xinerama_ || !XineramaIsActive(display_)) return rects;
  int count = 0;
  XineramaScreenInfo* screens = XineramaQueryScreens(display_, &count);
  if (screens == nullptr) return rects;
  for (int i = 0; i < count; ++i) {
    if (screens[i].width > 0 && screens[i].height > 0)
      rects.push_back(
          RectOf(screens[i].x_org, screens[i].y_org, screens[i].width, screens[i].height));
  }
  XFree(screens);
  return rects;
}

PixelRect X11Monitors::RootRect() const {
  const int screen = DefaultScreen(display_);
  return RectOf(0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen));
}

}  // namespace orv::x11
