/*
 * Builds the table of probe offsets on the first call and returns a view of that same static table
 * each time, so the span stays valid until the program exits.
 */
#include "engine/search_probes.h"

#include <cmath>

namespace orv {
namespace {

using ProbeTable = std::array<PixelOffset, SearchProbeCount>;

ProbeTable ComputeSearchProbes() {
  ProbeTable probes{};
  std::size_t next = 0;
  for (std::int32_t radiusIndex = 0; radiusIndex < SearchRadiusCount; ++radiusIndex) {
    const double radius = SearchFirstRadiusPx + SearchRadiusStepPx * radiusIndex;
    for (std::int32_t angleIndex = 0; angleIndex < SearchAngleCount; ++angleIndex) {
      // At radius 6, angle 270 gives about (-0.00002, -5.99999), floored to (-1, -6), while angle
      // 90 gives (0, 5).
      const double angle = SearchAngleStepDeg * angleIndex * SearchDegreesToRadians;
      // Floor, not truncation: the offsets left of and above RockPt round away from it.
      probes[next++] = {
          static_cast<std::int32_t>(std::floor(radius * std::cos(angle))),
          static_cast<std::int32_t>(std::floor(radius * std::sin(angle)))};
    }
  }
  return probes;
}

}  // namespace

std::span<const PixelOffset, SearchProbeCount> SearchProbes() {
  static const ProbeTable probes = ComputeSearchProbes();
  return probes;
}

}  // namespace orv
