// Whether a live window of Orveler keeps its design at the screen's resolution: every control
// where the design puts it at this dpi (a picture as large as its box, so drawn at the screen's
// scale, not at 1x), every label's, button's and frame's text inside its control when measured in
// the font the design and the dpi give (the design's size in points at the screen's dots per
// inch; the standard 8-point dialog face where the design names none), and that font the one on
// the screen: the text's ink as the control shows it as tall and as wide as the same text drawn
// here in that font.
#pragma once

#include "design_check.h"
#include "platform/design.h"
#include "platform/win32/windows_sdk.h"

namespace orv::inspector {

void CheckTextFit(HWND window, const forms::FormDesign& design, Report& report);

}  // namespace orv::inspector
