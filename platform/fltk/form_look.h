// How the designs' colours and fonts look on FLTK: a COLORREF (or one of the system colours the
// designs name) as an FLTK colour, and the platform's standard font at the screen's resolution.
#pragma once

#include <FL/Enumerations.H>

#include <string_view>

#include "platform/win_types.h"

namespace orv::fltk {

// The standard font of windows of this kind: a sans-serif face of 8 points.
constexpr Fl_Font StandardFont = FL_HELVETICA;
constexpr float StandardFontPt = 8.0f;
constexpr float PointsPerInch = 72.0f;
constexpr float TwipsPerInch = 1440.0f;

// fallback: what DefaultColor (the platform's standard) stands for in this place.
Fl_Color ColorOf(Colorref colour, Fl_Color fallback);

// A size in points as FLTK's pixel size at the screen's twips per pixel (vertical).
int FontPixels(float points, float twipsPerPixelY);

// A font the design names: the standard face for every name, since the Windows faces the designs
// name (MS Sans Serif) are not on Linux desktops.
Fl_Font FontNamed(std::string_view name);

}  // namespace orv::fltk
