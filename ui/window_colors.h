// The colours the three windows' designs name.
#pragma once

#include "platform/win_types.h"

namespace orv {

constexpr Colorref White = Rgb(255, 255, 255);  // &H00FFFFFF
constexpr Colorref Black = Rgb(0, 0, 0);        // &H00000000
constexpr Colorref Red = Rgb(255, 0, 0);        // &H000000FF
constexpr Colorref DarkRed = Rgb(192, 0, 0);    // &H000000C0

}  // namespace orv
