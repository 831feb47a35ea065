// The one rounding of the forms runtime: to the nearest integer with halves to the even
// neighbour, saturating at the type's bounds, NaN giving 0. The conversion of twips to pixels
// below the seam and the numbers the user types above it both round this way.
#pragma once

#include <cmath>
#include <limits>

namespace orv {

template <typename Int>
Int RoundHalfEvenSaturating(double value) {
  if (std::isnan(value)) return 0;
  // nearbyint rounds to nearest with ties to even in the default rounding mode.
  const double rounded = std::nearbyint(value);
  constexpr double lowest = static_cast<double>(std::numeric_limits<Int>::min());
  constexpr double highest = static_cast<double>(std::numeric_limits<Int>::max());
  if (rounded <= lowest) return std::numeric_limits<Int>::min();
  if (rounded >= highest) return std::numeric_limits<Int>::max();
  return static_cast<Int>(rounded);
}

}  // namespace orv
