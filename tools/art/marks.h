// The marks laid over the calibration pictures: the white pointing arrow with its dark rim.
#pragma once

#include "tools/art/canvas.h"
#include "tools/art/shapes.h"

namespace orv::art {

struct ArrowSize {
  double length = 30;      // tip to tail
  double headLength = 12;  // tip to the back of the head
  double headHalfWidth = 7;
  double shaftHalfWidth = 2.5;
};

constexpr Color ArrowFill{255, 255, 255};
constexpr Color ArrowRim{0, 0, 0};

// Draws a white arrow whose tip lies at tip and which points along direction (need not be
// unit length), with a one-pixel dark rim so that it stands out on any ground.
void DrawArrow(Canvas& canvas, Vec2 tip, Vec2 direction, const ArrowSize& size);

}  // namespace orv::art
