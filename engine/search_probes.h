// Where the rock search looks: growing circles around RockPt, walked clockwise on the screen
// from angle 0 (to the right of RockPt), and the probe pixel of the game menu's first option
// that a right click on a hit opens.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/pixel_offset.h"
#include "platform/win_types.h"

namespace orv {

// Radii 1, 6, 11, ..., 296 (60) and angles 0, 2, ..., 358 degrees (180).
constexpr std::int32_t SearchFirstRadiusPx = 1;
constexpr std::int32_t SearchRadiusStepPx = 5;
constexpr std::int32_t SearchRadiusCount = 60;
constexpr std::int32_t SearchMaxRadiusPx =
    SearchFirstRadiusPx + SearchRadiusStepPx * (SearchRadiusCount - 1);
static_assert(SearchMaxRadiusPx == 296, "the search reaches 296 px from RockPt");
constexpr std::int32_t SearchAngleStepDeg = 2;
constexpr std::int32_t SearchAngleCount = 180;
static_assert(SearchAngleStepDeg * SearchAngleCount == 360, "each circle is walked once round");
constexpr std::int32_t SearchProbeCount = SearchRadiusCount * SearchAngleCount;
static_assert(SearchProbeCount == 10'800, "a search without result makes 10,800 probes");

// The degree-to-radian factor of the search: the decimal 3.14159, not pi, over 180. It is what
// puts angle 90 at (0, r - 1) rather than (0, r).
constexpr double SearchDegreesToRadians = 3.14159 / 180.0;

// The first option of the game's context menu shows a cyan pixel 15 px left of and 27 px below
// the right-click point, or elsewhere on that pixel row within 50 px either side.
constexpr Colorref MenuOptionColor = 0x00FFFF00;
constexpr PixelOffset MenuProbeOffset{-15, 27};
constexpr std::int32_t MenuScanHalfWidthPx = 50;
constexpr std::int32_t MenuScanPositions = 2 * MenuScanHalfWidthPx + 1;  // both ends included
static_assert(MenuScanPositions == 101);

// The offset from RockPt of every probe of one search, in probing order: radius by radius
// outwards, each radius by increasing angle. Computed once, on first use.
std::span<const PixelOffset, SearchProbeCount> SearchProbes();

// The smallest rectangle of offsets from RockPt that holds every probe (right and bottom
// excluded).
PixelRect SearchProbesBounds();

}  // namespace orv
