// Where a window's design puts things in pixels: the one conversion from twips, the lookups of
// a control and of the frame around it, and a control's place in its window's client area.
// The runtime, both hosts and the window inspector all place things through these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/design.h"
#include "platform/screen_geometry.h"

namespace orv::forms {

// Twips to whole pixels at twipsPerPixel: the quotient in single precision, then the nearest
// integer with ties to even (as CLng rounds).
std::int32_t TwipsToPixels(float twips, float twipsPerPixel);

// Not a control of the design: for a control that sits on the window itself, its container.
constexpr int NoControl = -1;

// The position in design.controls of the control with this name and index, or NoControl.
int FindControl(const FormDesign& design, std::string_view name, std::int16_t index = NoIndex);
// The frame that holds a control, or NoControl when it sits on the window itself.
int FindContainer(const FormDesign& design, const ControlDesign& control);

// The rectangle of design.controls[index] in its window's client area, in pixels: its own offset
// plus those of the frames around it, each converted as its frame places it.
PixelRect ControlRectPx(
    const FormDesign& design, std::size_t index, float twipsPerPixelX, float twipsPerPixelY);

// The window's client area on the screen, in pixels.
PixelRect ClientRectPx(const FormDesign& design, float twipsPerPixelX, float twipsPerPixelY);

}  // namespace orv::forms
