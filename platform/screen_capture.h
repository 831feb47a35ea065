// A capture of a rectangle of the screen, as one read of the desktop returns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace orv {

// Row-major COLORREF values, CLR_INVALID where the rectangle lies off the screen.
struct ScreenCapture {
  PixelRect rect;
  std::vector<Colorref> pixels;
  Colorref At(std::int32_t x, std::int32_t y) const {
    if (!Contains(rect, ScreenPoint{x, y})) return CLR_INVALID;
    return pixels
        [static_cast<std::size_t>(y - rect.top) * static_cast<std::size_t>(rect.Width()) +
         static_cast<std::size_t>(x - rect.left)];
  }
};

}  // namespace orv
