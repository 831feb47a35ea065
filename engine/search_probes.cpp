/*
 * The probe table is worked out by trigonometry, circle by circle, and handed out as a view of one
 * static array. The bounds come from a second run of the same calculation, of which only the
 * rectangle is kept.
 */
#include "engine/search_probes.h"

#include <algorithm>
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
      // The shortened pi leaves angles just short of the axes, and the floor makes that visible:
      // radius 6 at 270 degrees gives (-1, -6), not (0, -6).
      const double angle = SearchAngleStepDeg * angleIndex * SearchDegreesToRadians;
      // Floor, not truncation: the offsets left of and above RockPt round away from it.
      probes[next++] = {
          static_cast<std::int32_t>(std::floor(radius * std::cos(angle))),
          static_cast<std::int32_t>(std::floor(radius * std::sin(angle)))};
    }
  }
  return probes;
}

PixelRect BoundsOf(const ProbeTable& probes) {
  // Starting from a real probe keeps the result tight; the added 1 makes right and bottom
  // exclusive, so a probe at dx 296 gives right 297.
  PixelRect bounds{probes[0].dx, probes[0].dy, probes[0].dx + 1, probes[0].dy + 1};
  for (const PixelOffset& probe : probes) {
    bounds.left = std::min(bounds.left, probe.dx);
    bounds.top = std::min(bounds.top, probe.dy);
    bounds.right = std::max(bounds.right, probe.dx + 1);
    bounds.bottom = std::max(bounds.bottom, probe.dy + 1);
  }
  return bounds;
}

}  // namespace

std::span<const PixelOffset, SearchProbeCount> SearchProbes() {
  static const ProbeTable probes = ComputeSearchProbes();
  return probes;
}

}  // namespace orv

namespace orv {

PixelRect SearchProbesBounds() {
  static const PixelRect bounds = BoundsOf(ComputeSearchProbes());
  return bounds;
}

}  // namespace orv
