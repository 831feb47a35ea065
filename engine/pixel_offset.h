// A displacement on the screen in pixels, from a point the engine knows (a slot point, a probe
// hit, the rock point) to the point it reads or clicks.
#pragma once

#include <cstdint>

namespace orv {

struct PixelOffset {
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  friend bool operator==(const PixelOffset&, const PixelOffset&) = default;
};

}  // namespace orv
