// The probe table of the rock search: its order and the offsets that the factor 3.14159 / 180
// and flooring give.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "engine/search_probes.h"

namespace orv {
namespace {

// Recomputes the rock search's probe offsets from radius, angle and the short factor, then
// compares them with the table SearchProbes() returns. The table is flat, with the radius as the
// outer loop and the angle as the inner one, and ProbeIndex turns such a pair into a position.
// Angles are even degrees, since the integer division would round an odd one down to its
// neighbour's entry.
std::size_t ProbeIndex(std::int32_t radiusIndex, std::int32_t angleDeg) {
  return static_cast<std::size_t>(radiusIndex * SearchAngleCount + angleDeg / SearchAngleStepDeg);
}

TEST(SearchProbes, FollowRadiusThenAngleWithFlooredOffsets) {
  const auto probes = SearchProbes();
  std::size_t index = 0;
  for (int radius = 1; radius < 300; radius += 5) {
    for (int angle = 0; angle < 360; angle += 2, ++index) {
      const double radians = angle * (3.14159 / 180.0);
      const PixelOffset expected{
          static_cast<std::int32_t>(std::floor(radius * std::cos(radians))),
          static_cast<std::int32_t>(std::floor(radius * std::sin(radians)))};
      ASSERT_EQ(probes[index], expected) << "radius " << radius << ", angle " << angle;
    }
  }
  // The loop proves only the entries it visits; this also rules out extra ones at the end: 60
  // radii times 180 angles is 10800.
  EXPECT_EQ(index, probes.size());
}

TEST(SearchProbes, FirstProbeLiesRightOfTheCentre) {
  EXPECT_EQ(SearchProbes()[0], (PixelOffset{1, 0}));
}

TEST(SearchProbes, RadiusOneFallsOnFivePixels) {
  std::set<std::pair<int, int>> offsets;
  for (std::size_t i = 0; i < SearchAngleCount; ++i)
    offsets.insert({SearchProbes()[i].dx, SearchProbes()[i].dy});
  // Only angle 0 reaches x = 1. Angles 2 to 90 floor to (0, 0), 92 to 180 to (-1, 0), 182 to 270
  // to (-1, -1) and 272 to 358 to (0, -1).
  EXPECT_EQ(offsets, (std::set<std::pair<int, int>>{{1, 0}, {0, 0}, {-1, 0}, {0, -1}, {-1, -1}}));
  EXPECT_EQ(SearchProbes()[ProbeIndex(0, 2)], (PixelOffset{0, 0}));
  EXPECT_EQ(SearchProbes()[ProbeIndex(0, 180)], (PixelOffset{-1, 0}));
  EXPECT_EQ(SearchProbes()[ProbeIndex(0, 270)], (PixelOffset{-1, -1}));
}

TEST(SearchProbes, QuarterAnglesShowTheShortFactor) {
  // 3.14159 is a little less than pi: angle 90 falls just short of straight down, 180 just
  // below the horizontal, 270 just left of straight up.
  for (std::int32_t radiusIndex = 0; radiusIndex < SearchRadiusCount; ++radiusIndex) {
    const std::int32_t r = SearchFirstRadiusPx + SearchRadiusStepPx * radiusIndex;
    SCOPED_TRACE(r);
    EXPECT_EQ(SearchProbes()[ProbeIndex(radiusIndex, 90)], (PixelOffset{0, r - 1}));
    EXPECT_EQ(SearchProbes()[ProbeIndex(radiusIndex, 180)], (PixelOffset{-r, 0}));
    EXPECT_EQ(SearchProbes()[ProbeIndex(radiusIndex, 270)], (PixelOffset{-1, -r}));
  }
  // The last radius is 1 + 5 * 59 = 296, and its sine product just under 296 floors to 295.
  EXPECT_EQ(SearchProbes()[ProbeIndex(59, 90)], (PixelOffset{0, 295}));
}

TEST(SearchProbes, CoverDistinctOffsetsAndDifferFromTruncation) {
  std::set<std::pair<int, int>> distinct;
  int movedByTruncation = 0;
  std::size_t index = 0;
  for (int radius = 1; radius < 300; radius += 5) {
    for (int angle = 0; angle < 360; angle += 2, ++index) {
      const PixelOffset probe = SearchProbes()[index];
      distinct.insert({probe.dx, probe.dy});
      const double radians = angle * (3.14159 / 180.0);
      const PixelOffset truncated{
          static_cast<std::int32_t>(radius * std::cos(radians)),
          static_cast<std::int32_t>(radius * std::sin(radians))};
      // Flooring and truncation part only on negative fractions, which angles 92 to 358 give: 134
      // angles at each of 60 radii make 8040.
      if (!(truncated == probe)) ++movedByTruncation;
    }
  }
  EXPECT_EQ(distinct.size(), 10242u);
  EXPECT_EQ(movedByTruncation, 8040);
}

TEST(SearchProbes, StayWithinTheSearchReach) {
  for (const PixelOffset& probe : SearchProbes()) {
    // Flooring cannot push a coordinate past its whole-number radius, so 296 is the furthest
    // either one gets.
    ASSERT_LE(std::abs(probe.dx), SearchMaxRadiusPx);
    ASSERT_LE(std::abs(probe.dy), SearchMaxRadiusPx);
  }
}

}  // namespace
}  // namespace orv
