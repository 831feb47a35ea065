// The two calibration pictures of the main and help windows: where to point the mouse in
// step one (a typical pixel of a rock) and in step two (the gold buckle of the inventory bag).
#pragma once

#include "tools/art/canvas.h"

namespace orv::art {

// Step one: 305 x 126. A rock with ore in it; a small red square round the pixel to point at,
// and on the right the same square ten times larger in a red frame.
constexpr int StepOneWidth = 305;
constexpr int StepOneHeight = 126;
constexpr int StepOneTargetX = 92;  // the pixel the arrow points at
constexpr int StepOneTargetY = 52;
constexpr int MarkHalfSide = 4;  // the square holds 9 x 9 pixels round the target
constexpr int ZoomScale = 10;    // each of those pixels becomes 10 x 10
constexpr int ZoomLeft = 200;    // the enlarged square's first pixel
constexpr int ZoomTop = 18;

// Step two: 118 x 96. The inventory bag with its gold buckle in a small red square.
constexpr int StepTwoWidth = 118;
constexpr int StepTwoHeight = 96;
constexpr int BuckleX = 46;  // the middle of the buckle
constexpr int BuckleY = 55;

Canvas DrawStepOnePicture();
Canvas DrawStepTwoPicture();

}  // namespace orv::art
