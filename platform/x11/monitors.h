// The monitors of the X screen, as the server describes them: RandR 1.5's monitors (the
// outputs' CRTCs, or the ones `xrandr --setmonitor` defines, which can split one screen), else
// Xinerama's screens where RandR offers none, else the root window's rectangle. The primary
// comes first, the rest in the server's order. Asked anew at every call, since a user can
// change the layout at any moment; which extensions the server has is asked once.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "platform/screen_geometry.h"

namespace orv::x11 {

class X11Monitors {
 public:
  explicit X11Monitors(Display* display);

  // At least one rectangle.
  std::vector<PixelRect> Rects() const;

 private:
  std::vector<PixelRect> RandrRects() const;
  std::vector<PixelRect> XineramaRects() const;
  PixelRect RootRect() const;

  Display* display_;
  Window root_;
  bool randrMonitors_ = false;  // RandR 1.5 or later
  bool xinerama_ = false;
};

}  // namespace orv::x11
