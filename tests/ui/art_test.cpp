// The icon and the calibration pictures: the committed files are exactly what tools/art draws, and
// they are files Windows reads as meant (sizes, bit depths, palette, mask, row order), showing
// what the windows promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/art/art_files.h"
#include "tools/art/canvas.h"
#include "tools/art/marks.h"
#include "tools/art/step_pictures.h"

namespace orv::art {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr Color MarkRed{255, 0, 0};

Bytes ReadCommitted(std::string_view name) {
  std::ifstream in(std::string(ORV_RESOURCES_DIR) + "/" + std::string(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Drawn(std::string_view name) {
  for (ArtFile& file : MakeArtFiles())
    if (file.name == name) return std::move(file.bytes);
  ADD_FAILURE() << "no art file " << name;
  return {};
}

std::uint32_t U16(const Bytes& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t U32(const Bytes& b, std::size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }
std::int32_t I32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }
std::uint32_t RowBytes(int width, int bits) {
  return ((static_cast<std::uint32_t>(width * bits) + 31) / 32) * 4;
}

// One pixel of a 24-bit bottom-up bitmap file, x and y counted from the top left.
Color BitmapPixel(const Bytes& file, int x, int y) {
  const int height = I32(file, 22);
  const std::size_t at = U32(file, 10) +
                         static_cast<std::size_t>(height - 1 - y) * RowBytes(I32(file, 18), 24) +
                         static_cast<std::size_t>(x) * 3;
  return {file.at(at + 2), file.at(at + 1), file.at(at)};
}

TEST(ArtFiles, CommittedFilesAreExactlyWhatTheCodeDraws) {
  const std::vector<ArtFile> files = MakeArtFiles();
  ASSERT_EQ(files.size(), 3u);
  for (const ArtFile& file : files) {
    SCOPED_TRACE(std::string(file.name));
    const Bytes committed = ReadCommitted(file.name);
    ASSERT_FALSE(committed.empty()) << "missing in " << ORV_RESOURCES_DIR;
    ASSERT_EQ(committed.size(), file.bytes.size()) << "run the orv_regenerate_art target";
    for (std::size_t i = 0; i < committed.size(); ++i)
      ASSERT_EQ(committed[i], file.bytes[i])
          << "first difference at byte " << i << "; run orv_regenerate_art";
  }
  // Drawing is repeatable within one process as well (no state carried between calls).
  EXPECT_EQ(MakeArtFiles()[1].bytes, files[1].bytes);
}

struct BitmapCase {
  std::string_view name;
  int width;
  int height;
};

TEST(ArtFiles, PicturesAre24BitBitmapsOfTheirControlsSize) {
  const BitmapCase cases[] = {{StepOneFileName, 305, 126}, {StepTwoFileName, 118, 96}};
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(std::string(c.name));
    const Bytes file = ReadCommitted(c.name);
    ASSERT_GE(file.size(), 54u);
    const std::uint32_t pixelBytes = RowBytes(c.width, 24) * static_cast<std::uint32_t>(c.height);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), file.size());
    EXPECT_EQ(U32(file, 10), 54u);  // pixels right after the headers: no palette
    EXPECT_EQ(U32(file, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(I32(file, 18), c.width);
    EXPECT_EQ(I32(file, 22), c.height);  // positive: bottom-up rows
    EXPECT_EQ(U16(file, 26), 1u);
    EXPECT_EQ(U16(file, 28), 24u);
    EXPECT_EQ(U32(file, 30), 0u);  // BI_RGB
    EXPECT_EQ(U32(file, 34), pixelBytes);
    EXPECT_EQ(file.size(), 54u + pixelBytes);
  }
}

// The icon file's images, read back from the bytes as Windows would.
struct IconImage {
  int size = 0;
  std::vector<Color> palette;
  std::vector<std::uint8_t> indices;  // top row first
  std::vector<bool> transparent;      // top row first
};

std::vector<IconImage> ReadIcon(const Bytes& file) {
  std::vector<IconImage> images;
  const std::uint32_t count = U16(file, 4);
  std::uint32_t expectedOffset = 6 + 16 * count;
  for (std::uint32_t e = 0; e < count; ++e) {
    const std::size_t entry = 6 + 16 * e;
    IconImage image;
    image.size = file.at(entry);
    SCOPED_TRACE("icon of " + std::to_string(image.size));
    EXPECT_EQ(file.at(entry + 1), image.size);  // square
    EXPECT_EQ(file.at(entry + 2), 0);           // 0 colours listed means 256
    EXPECT_EQ(U16(file, entry + 4), 1u);        // planes
    EXPECT_EQ(U16(file, entry + 6), 8u);        // bits per pixel
    const std::uint32_t bytes = U32(file, entry + 8);
    const std::uint32_t at = U32(file, entry + 12);
    EXPECT_EQ(at, expectedOffset);
    expectedOffset += bytes;

    const int n = image.size;
    EXPECT_EQ(U32(file, at), 40u);
    EXPECT_EQ(I32(file, at + 4), n);
    EXPECT_EQ(I32(file, at + 8), 2 * n);  // colour rows and mask rows
    EXPECT_EQ(U16(file, at + 12), 1u);
    EXPECT_EQ(U16(file, at + 14), 8u);
    EXPECT_EQ(U32(file, at + 16), 0u);
    const std::uint32_t colourRows = at + 40 + 256 * 4;
    const std::uint32_t maskRows = colourRows + RowBytes(n, 8) * static_cast<std::uint32_t>(n);
    EXPECT_EQ(bytes, maskRows + RowBytes(n, 1) * static_cast<std::uint32_t>(n) - at);
    for (int i = 0; i < 256; ++i)
      image.palette.push_back(
          {file.at(at + 40 + 4 * i + 2), file.at(at + 40 + 4 * i + 1), file.at(at + 40 + 4 * i)});
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const std::size_t row = static_cast<std::size_t>(n - 1 - y);
        image.indices.push_back(
            file.at(colourRows + row * RowBytes(n, 8) + static_cast<std::size_t>(x)));
        image.transparent.push_back(
            (file.at(maskRows + row * RowBytes(n, 1) + static_cast<std::size_t>(x / 8)) &
             (0x80 >> (x % 8))) != 0);
      }
    images.push_back(image);
  }
  EXPECT_EQ(expectedOffset, file.size());
  return images;
}

bool IsPaleGreen(Color c) { return c.g > 160 && c.g > c.r + 25 && c.g > c.b + 25 && c.r > 100; }
bool IsBrown(Color c) { return c.r > c.g + 30 && c.g > c.b + 15 && c.r > 90 && c.r < 210; }

TEST(ArtFiles, IconIsA256ColourPickaxeWithPaleGreenHeadAndBrownHandle) {
  const Bytes file = ReadCommitted(IconFileName);
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(U16(file, 0), 0u);
  EXPECT_EQ(U16(file, 2), 1u);  // an icon, not a cursor
  const std::vector<IconImage> images = ReadIcon(file);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].size, 32);  // the first image is the one the windows show
  EXPECT_EQ(images[1].size, 16);
  for (const IconImage& image : images) {
    SCOPED_TRACE("icon of " + std::to_string(image.size));
    const int n = image.size;
    int green = 0, brown = 0, seeThrough = 0;
    for (std::size_t i = 0; i < image.indices.size(); ++i) {
      if (image.transparent[i]) {
        ++seeThrough;
        EXPECT_EQ(image.indices[i], 0) << "a see-through pixel must be black under the mask";
        continue;
      }
      const Color c = image.palette[image.indices[i]];
      green += IsPaleGreen(c);
      brown += IsBrown(c);
    }
    // The head runs across the top right, the handle down to the bottom left; the other two
    // corners show whatever lies behind the icon.
    const auto opaqueNear = [&](int cx, int cy, bool (*kind)(Color)) {
      for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x) {
          const auto i = static_cast<std::size_t>(y * n + x);
          if (!image.transparent[i] && kind(image.palette[image.indices[i]])) return true;
        }
      return false;
    };
    EXPECT_TRUE(image.transparent[0]);
    EXPECT_TRUE(image.transparent[static_cast<std::size_t>(n * n - 1)]);
    EXPECT_TRUE(opaqueNear(n / 2, n / 4, IsPaleGreen)) << "head";
    EXPECT_TRUE(opaqueNear(n / 4, 3 * n / 4, IsBrown)) << "handle";
    EXPECT_GT(green, n * n / 20);
    EXPECT_GT(brown, n * n / 20);
    EXPECT_GT(seeThrough, n * n / 3);
  }
}

TEST(ArtFiles, StepOneShowsTheMarkedPixelAndItsEnlargement) {
  const Bytes file = ReadCommitted(StepOneFileName);
  ASSERT_EQ(file.size(), Drawn(StepOneFileName).size());
  const Color target = BitmapPixel(file, StepOneTargetX, StepOneTargetY);
  // The arrow points at the pixel without covering it, and the pixel is rock, not a mark.
  EXPECT_NE(target, ArrowFill);
  EXPECT_NE(target, ArrowRim);
  EXPECT_NE(target, MarkRed);
  // The middle of the enlarged square is the same colour, ten times the size.
  const int zoomTargetLeft = ZoomLeft + MarkHalfSide * ZoomScale;
  const int zoomTargetTop = ZoomTop + MarkHalfSide * ZoomScale;
  for (int dy = 2; dy < ZoomScale - 2; ++dy)
    for (int dx = 2; dx < ZoomScale - 2; ++dx)
      EXPECT_EQ(BitmapPixel(file, zoomTargetLeft + dx, zoomTargetTop + dy), target)
          << dx << "," << dy;
  // So is every other pixel of the square, where no arrow lies over it on either side; the
  // square holds more than one colour, so a shifted enlargement shows.
  const auto isArrow = [](Color c) { return c == ArrowFill || c == ArrowRim; };
  int compared = 0;
  std::vector<Color> colours;
  for (int j = 0; j <= 2 * MarkHalfSide; ++j)
    for (int i = 0; i <= 2 * MarkHalfSide; ++i) {
      const Color small =
          BitmapPixel(file, StepOneTargetX - MarkHalfSide + i, StepOneTargetY - MarkHalfSide + j);
      const Color large = BitmapPixel(
          file, ZoomLeft + i * ZoomScale + ZoomScale / 2, ZoomTop + j * ZoomScale + ZoomScale / 2);
      if (isArrow(small) || isArrow(large)) continue;
      ++compared;
      EXPECT_EQ(small, large) << "pixel " << i << "," << j << " of the square";
      if (std::find(colours.begin(), colours.end(), small) == colours.end())
        colours.push_back(small);
    }
  EXPECT_GT(compared, 50);
  EXPECT_GE(colours.size(), 3u);

  // Red corners of the small square and of the large frame (top left, bottom right).
  const int mark = MarkHalfSide + 1;
  const int zoomSide = (2 * MarkHalfSide + 1) * ZoomScale;
  const struct {
    int x, y;
  } redPoints[] = {
      {StepOneTargetX - mark, StepOneTargetY - mark},
      {StepOneTargetX + mark, StepOneTargetY + mark},
      {ZoomLeft - 2, ZoomTop - 2},
      {ZoomLeft + zoomSide + 1, ZoomTop + zoomSide + 1},
      {(StepOneTargetX + ZoomLeft) / 2,
       (StepOneTargetY - mark + ZoomTop - 2) / 2},  // on the upper joining line
  };
  for (const auto& p : redPoints) {
    const bool redNearby = BitmapPixel(file, p.x, p.y) == MarkRed ||
                           BitmapPixel(file, p.x, p.y + 1) == MarkRed ||
                           BitmapPixel(file, p.x, p.y - 1) == MarkRed;
    EXPECT_TRUE(redNearby) << p.x << "," << p.y;
  }
}

TEST(ArtFiles, StepTwoMarksTheGoldBuckle) {
  const Bytes file = ReadCommitted(StepTwoFileName);
  ASSERT_EQ(file.size(), Drawn(StepTwoFileName).size());
  const Color buckle = BitmapPixel(file, BuckleX, BuckleY);
  EXPECT_TRUE(buckle.r > 200 && buckle.g > 150 && buckle.b < 120) << "not gold";
  int red = 0, white = 0;
  for (int y = BuckleY - 12; y <= BuckleY + 12; ++y)
    for (int x = BuckleX - 12; x <= BuckleX + 16; ++x) {
      red += BitmapPixel(file, x, y) == MarkRed;
      white += BitmapPixel(file, x, y) == ArrowFill;
    }
  EXPECT_GT(red, 40) << "the small square round the buckle";
  EXPECT_GT(white, 10) << "the arrow's head by the buckle";
  // The bag round the buckle is brown.
  const Color bag = BitmapPixel(file, BuckleX - 14, BuckleY + 8);
  EXPECT_TRUE(bag.r > bag.g && bag.g > bag.b && bag.r > 70) << "not brown";
}

}  // namespace
}  // namespace orv::art
