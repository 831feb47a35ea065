// The display's dots per inch on X11, read once when the desktop starts: Xft.dpi from the
// X resource manager (what a desktop's scale setting writes there, and what `xrdb` sets), else
// the screen's size in millimetres. Windows sets a program's dpi the same way, once, for its
// whole run; the form host places its windows and the desktop answers TwipsPerPixel from it.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace orv::x11 {

struct DotsPerInch {
  float x = 96.0f;
  float y = 96.0f;
};

// Xft.dpi in the resource manager's string of the display's root window; nothing when it is
// not set or not a plausible number.
std::optional<float> ResourceDotsPerInch(Display* display);

// Xft.dpi on both axes when it is set, else fromMillimetres (the screen's own figures).
DotsPerInch ReadDotsPerInch(Display* display, DotsPerInch fromMillimetres);

}  // namespace orv::x11
