/*
 * Builds the arrow as a seven-cornered polygon in its own axes, turns it into a pixel mask, and
 * paints the ring around that mask and then the mask itself.
 */
#include "tools/art/marks.h"

#include <array>

namespace orv::art {

void DrawArrow(Canvas& canvas, Vec2 tip, Vec2 direction, const ArrowSize& size) {
  // Points from tip to tail, so distances along it grow away from the target. Direction must have
  // a length above zero, because Normalized divides by it.
  const Vec2 back = Normalized(direction) * -1.0;
  const Vec2 side = Perpendicular(back);
  const auto at = [&](double along, double across) { return tip + back * along + side * across; };
  const std::array<Vec2, 7> corners = {
      at(0, 0),
      at(size.headLength, size.headHalfWidth),
      at(size.headLength, size.shaftHalfWidth),
      at(size.length, size.shaftHalfWidth),
      at(size.length, -size.shaftHalfWidth),
      at(size.headLength, -size.shaftHalfWidth),
      at(size.headLength, -size.headHalfWidth),
  };
  const Mask arrow = Polygon(canvas.Width(), canvas.Height(), corners);
  OuterEdge(arrow).ForEach([&](int x, int y) { canvas.Set(x, y, ArrowRim); });
  arrow.ForEach([&](int x, int y) { canvas.Set(x, y, ArrowFill); });
}

}  // namespace orv::art
