/*
 * Draws the icon at its large and small sizes and the two step pictures, encodes each in memory
 * and pairs the bytes with a file name; nothing is written to disk.
 */
#include "tools/art/art_files.h"

#include "tools/art/bitmap_file.h"
#include "tools/art/icon_file.h"
#include "tools/art/program_icon.h"
#include "tools/art/step_pictures.h"

namespace orv::art {

std::vector<ArtFile> MakeArtFiles() {
  std::vector<ArtFile> files;
  files.push_back(
      {IconFileName,
       EncodeIcon({DrawProgramIcon(LargeIconPixels), DrawProgramIcon(SmallIconPixels)})});
  files.push_back({StepOneFileName, EncodeBitmap24(DrawStepOnePicture())});
  files.push_back({StepTwoFileName, EncodeBitmap24(DrawStepTwoPicture())});
  return files;
}

}  // namespace orv::art
