// The program's icon: a pickaxe with a pale green head and a brown wooden handle, on a
// see-through ground, as 256-colour images of 32 x 32 and 16 x 16 pixels.
#pragma once

#include "tools/art/icon_file.h"

namespace orv::art {

constexpr int LargeIconPixels = 32;
constexpr int SmallIconPixels = 16;

// The palette entries the pickaxe is painted with; the other entries stay black.
enum IconColorIndex : std::uint8_t {
  IconBlack = 0,
  HeadRim,
  HeadShadow,
  HeadBody,
  HeadShine,
  HandleRim,
  HandleShadow,
  HandleBody,
  HandleShine,
};

IndexedImage DrawProgramIcon(int sizePixels);

}  // namespace orv::art
