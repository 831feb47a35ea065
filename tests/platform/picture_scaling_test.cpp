// The pictures at the screen's resolution: how many pixels a 96-dpi picture takes at a dpi, and
// the smooth scaler (bilinear when enlarging, an average over what a pixel covers when
// shrinking), checked against values worked out by hand from those rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/picture_scaling.h"

namespace orv {
namespace {

PixelPicture Grey(int width, int height, std::vector<std::uint8_t> values) {
  PixelPicture p{width, height, 3, {}};
  for (std::uint8_t v : values) p.pixels.insert(p.pixels.end(), {v, v, v});
  return p;
}

std::vector<int> Channel(const PixelPicture& p, int channel) {
  std::vector<int> out;
  for (std::size_t i = static_cast<std::size_t>(channel); i < p.pixels.size();
       i += static_cast<std::size_t>(p.channels))
    out.push_back(p.pixels[i]);
  return out;
}

TEST(PicturePixelsTest, APictureTakesItsTwipsAtTheScreensScale) {
  struct Case {
    int pixelsAt96;
    float twipsPerPixel;
    int pixels;
  };
  const Case cases[] = {
      {305, 15.0f, 305},  // 96 dpi: as drawn
      {305, 10.0f, 458},  // 144 dpi: 457.5, ties to even
      {305, 7.5f, 610},   // 192 dpi
      {32, 12.0f, 40},    // the icon at 120 dpi
      {1, 30.0f, 1},      // never less than a pixel
  };
  for (const Case& c : cases)
    EXPECT_EQ(PicturePixels(c.pixelsAt96, c.twipsPerPixel), c.pixels)
        << c.pixelsAt96 << " pixels at " << c.twipsPerPixel << " twips per pixel";
}

TEST(ScalePictureTest, EnlargesBilinearlyWithTheEdgesRepeated) {
  // Two pixels 0 and 255 to four: the new pixels' centres fall at -0.25, 0.25, 0.75 and 1.25
  // of the old ones', so 0, a quarter of the way, three quarters, 255.
  const PixelPicture wide = ScalePicture(Grey(2, 1, {0, 255}), 4, 1);
  EXPECT_EQ(Channel(wide, 0), (std::vector<int>{0, 64, 191, 255}));
  // The same down a column.
  const PixelPicture tall = ScalePicture(Grey(1, 2, {0, 255}), 1, 4);
  EXPECT_EQ(Channel(tall, 1), (std::vector<int>{0, 64, 191, 255}));
}

TEST(ScalePictureTest, ShrinksByAveragingWhatEachPixelCovers) {
  // Four pixels to two by a tent twice as wide: the first new pixel's centre at 0.5 weighs
  // pixels -1 (the edge again), 0, 1, 2 by 1, 3, 3, 1 eighths, (0 + 0 + 3 * 80 + 160) / 8 = 50;
  // the second's at 2.5 weighs 1, 2, 3, 4 (the edge again): (80 + 3 * 160 + 3 * 240 + 240) / 8.
  const PixelPicture half = ScalePicture(Grey(4, 1, {0, 80, 160, 240}), 2, 1);
  EXPECT_EQ(Channel(half, 0), (std::vector<int>{50, 190}));
}

TEST(ScalePictureTest, KeepsAPlainColourAndTheSize) {
  PixelPicture plain{3, 2, 3, {}};
  for (int i = 0; i < 6; ++i) plain.pixels.insert(plain.pixels.end(), {200, 100, 50});
  for (const auto& [w, h] : {std::pair{6, 4}, std::pair{5, 3}, std::pair{2, 1}}) {
    const PixelPicture out = ScalePicture(plain, w, h);
    ASSERT_EQ(out.width, w);
    ASSERT_EQ(out.height, h);
    ASSERT_EQ(out.pixels.size(), static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < out.pixels.size(); i += 3) {
      EXPECT_EQ(out.pixels[i], 200);
      EXPECT_EQ(out.pixels[i + 1], 100);
      EXPECT_EQ(out.pixels[i + 2], 50);
    }
  }
}

TEST(ScalePictureTest, SeeThroughPixelsLendNoColour) {
  // An opaque red pixel beside a see-through black one (an icon's edge), doubled: the colour
  // stays red wherever anything shows; only the opacity fades.
  PixelPicture icon{2, 1, 4, {255, 0, 0, 255, 0, 0, 0, 0}};
  const PixelPicture out = ScalePicture(icon, 4, 1);
  EXPECT_EQ(Channel(out, 3), (std::vector<int>{255, 191, 64, 0}));
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(out.pixels[static_cast<std::size_t>(x * 4)], 255) << "pixel " << x;
    EXPECT_EQ(out.pixels[static_cast<std::size_t>(x * 4 + 1)], 0) << "pixel " << x;
  }
}

}  // namespace
}  // namespace orv
