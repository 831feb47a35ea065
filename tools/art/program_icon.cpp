#include "tools/art/program_icon.h"

#include <cmath>

#include "tools/art/shapes.h"

namespace orv::art {
namespace {

struct IconPaletteEntry {
  IconColorIndex index;
  Color color;
};

constexpr IconPaletteEntry IconColors[] = {
    {IconBlack, {0, 0, 0}},        {HeadRim, {36, 74, 44}},      {HeadShadow, {118, 176, 122}},
    {HeadBody, {164, 218, 160}},   {HeadShine, {214, 246, 206}}, {HandleRim, {52, 30, 12}},
    {HandleShadow, {104, 62, 28}}, {HandleBody, {146, 94, 48}},  {HandleShine, {188, 132, 76}},
};

// Geometry in units of 1/32 of the icon's side, so both sizes show the same pickaxe.
constexpr Vec2 HandleFoot{4.5, 28.0};
constexpr Vec2 HandleTop{22.2, 9.4};    // ends inside the head
constexpr Vec2 HeadMiddle{20.8, 10.9};  // where the handle passes through the head
constexpr double HeadRadius = 15.0;     // the head is a bow around a point down the handle
constexpr double HeadReach = 0.84;  // how far the bow runs to each side (sine of its half angle)

struct IconStrokes {
  double handleHalfWidth;
  double headHalfWidth;  // at the middle; the head tapers to points at both ends
};

IconStrokes StrokesFor(int sizePixels) {
  // The small icon keeps its strokes a little fatter so that they do not break up.
  if (sizePixels <= SmallIconPixels) return {2.2, 3.4};
  return {1.75, 2.7};
}

}  // namespace

IndexedImage DrawProgramIcon(int sizePixels) {
  IndexedImage icon(sizePixels);
  for (const IconPaletteEntry& entry : IconColors) icon.palette[entry.index] = entry.color;

  const double unitsPerPixel = 32.0 / sizePixels;
  const IconStrokes strokes = StrokesFor(sizePixels);
  const Vec2 down = Normalized(HandleFoot - HandleTop);
  const Vec2 across = Perpendicular(down);
  const Vec2 bowCentre = HeadMiddle + down * HeadRadius;

  const auto inUnits = [unitsPerPixel](Vec2 pixelCentre) { return pixelCentre * unitsPerPixel; };
  // Signed distance from the head's middle line (positive outwards) and the head's half
  // thickness at that point, or a negative thickness outside the head's reach.
  const auto headShape = [&](Vec2 p, double& outwards, double& halfWidth) {
    const Vec2 fromCentre = p - bowCentre;
    const double distance = Length(fromCentre);
    const double sideways = Dot(fromCentre, across) / distance;
    const bool upwards = Dot(fromCentre, down) < 0;
    const double reach = std::abs(sideways) / HeadReach;
    outwards = distance - HeadRadius;
    halfWidth = (upwards && reach < 1) ? strokes.headHalfWidth * std::sqrt(1 - reach) : -1;
  };

  const Mask handle = Region(sizePixels, sizePixels, [&](Vec2 c) {
    const Vec2 p = inUnits(c);
    const double along = Dot(p - HandleTop, down);
    return along >= 0 && along <= Length(HandleFoot - HandleTop) &&
           std::abs(Dot(p - HandleTop, across)) <= strokes.handleHalfWidth;
  });
  const Mask head = Region(sizePixels, sizePixels, [&](Vec2 c) {
    double outwards = 0, halfWidth = 0;
    headShape(inUnits(c), outwards, halfWidth);
    return halfWidth >= 0 && std::abs(outwards) <= halfWidth;
  });
  Mask pickaxe = handle;
  pickaxe |= head;

  const auto paint = [&](int x, int y, IconColorIndex index) {
    const auto at = static_cast<std::size_t>(y * sizePixels + x);
    icon.indices[at] = index;
    icon.transparent[at] = false;
  };
  handle.ForEach([&](int x, int y) {
    const double side =
        Dot(inUnits({x + 0.5, y + 0.5}) - HandleTop, across) / strokes.handleHalfWidth;
    paint(x, y, side > 0.35 ? HandleShine : (side < -0.45 ? HandleShadow : HandleBody));
  });
  head.ForEach([&](int x, int y) {
    double outwards = 0, halfWidth = 0;
    headShape(inUnits({x + 0.5, y + 0.5}), outwards, halfWidth);
    const double depth = outwards / halfWidth;
    paint(x, y, depth > 0.3 ? HeadShine : (depth < -0.45 ? HeadShadow : HeadBody));
  });
  // A dark rim all round, green along the head and brown along the handle.
  OuterEdge(pickaxe).ForEach([&](int x, int y) {
    bool byHead = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) byHead = byHead || head.Has(x + dx, y + dy);
    paint(x, y, byHead ? HeadRim : HandleRim);
  });
  return icon;
}

}  // namespace orv::art
