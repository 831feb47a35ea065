/*
 * Draws the program icon and the two step pictures, encodes them in memory and pairs each result
 * with its file name; nothing is written to disk here.
 */
#include "ui/art/art_files.h"

#include "ui/art/bitmap_file.h"
#include "ui/art/icon_file.h"
#include "ui/art/program_icon.h"
#include "ui/art/step_pictures.h"

namespace orv::art {

std::vector<ArtFile> MakeArtFiles() {
  std::vector<ArtFile> files;
  // Both sizes go into one icon file, the large image first.
  files.push_back({IconFileName, EncodeIcon({DrawProgramIcon(LargeIconPixels), DrawProgramIcon(SmallIconPixels)})});
  files.push_back({StepOneFileName, EncodeBitmap24(DrawStepOnePicture())});
  files.push_back({StepTwoFileName, EncodeBitmap24(DrawStepTwoPicture())});
  return files;
}

}  // namespace orv::art
