/*
 * Turns a design's colours and point sizes into FLTK values by calculation alone, keeping no
 * state; a system colour without an entry here takes the caller's fallback.
 */
#include "platform/fltk/form_look.h"

#include <FL/Fl.H>

#include <cmath>

#include "platform/design.h"

namespace orv::fltk {
namespace {

// The classic Windows colour of an active window's border (COLOR_ACTIVEBORDER).
constexpr Fl_Color ActiveBorderColor = 0xD4D0C800;
constexpr std::uint32_t ActiveBorderIndex = 10;

}  // namespace

Fl_Color ColorOf(Colorref colour, Fl_Color fallback) {
  if (colour == forms::DefaultColor) return fallback;
  if (IsSystemColor(colour))
    return (colour & 0xFFu) == ActiveBorderIndex ? ActiveBorderColor : fallback;
  // Red sits in the lowest byte, so 0x0000FF gives pure red.
  return fl_rgb_color(
      static_cast<uchar>(colour & 0xFF), static_cast<uchar>((colour >> 8) & 0xFF),
      static_cast<uchar>((colour >> 16) & 0xFF));
}

int FontPixels(float points, float twipsPerPixelY) {
  // At 15 twips per pixel this is 96 dpi; 8 points then make 10.67, rounded to 11 pixels.
  const float dotsPerInch = TwipsPerInch / twipsPerPixelY;
  return static_cast<int>(std::lround(points * dotsPerInch / PointsPerInch));
}

Fl_Font FontNamed(std::string_view name) {
  (void)name;
  return StandardFont;
}

}  // namespace orv::fltk
