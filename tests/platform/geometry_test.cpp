// Where a design puts things in pixels: twips rounded to the nearest pixel with ties to even,
// frames placing what they hold, and the lookups by designer name.
#include <gtest/gtest.h>

#include <array>

#include "platform/design.h"
#include "platform/design_geometry.h"

namespace orv::forms {
namespace {

TEST(TwipsToPixelsTest, RoundsToTheNearestPixelWithTiesToEven) {
  struct Case {
    float twips;
    float twipsPerPixel;
    std::int32_t pixels;
  };
  const Case cases[] = {
      {1440, 15, 96},  // an inch at 96 dpi
      {15, 10, 2},     // 1.5
      {25, 10, 2},     // 2.5
      {35, 10, 4},     // 3.5
      {-25, 10, -2},   // -2.5
      {26, 10, 3},     // 2.6
      {150, 12, 12},   // 12.5 at 120 dpi
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TwipsToPixels(c.twips, c.twipsPerPixel), c.pixels)
        << c.twips << " twips at " << c.twipsPerPixel;
  }
}

constexpr std::array<ControlDesign, 4> FramedControls{{
    {.name = "Label1",
     .kind = ControlKind::Label,
     .leftTw = 75,
     .topTw = 45,
     .widthTw = 600,
     .heightTw = 255},
    {.name = "Frame1",
     .index = 1,
     .kind = ControlKind::Frame,
     .leftTw = 150,
     .topTw = 300,
     .widthTw = 3000,
     .heightTw = 1500},
    {.name = "Text1",
     .index = 1,
     .kind = ControlKind::TextBox,
     .container = "Frame1",
     .containerIndex = 1,
     .leftTw = 30,
     .topTw = 105,
     .widthTw = 900,
     .heightTw = 285},
    // Names a frame that is not there: it sits on the window.
    {.name = "Text2",
     .kind = ControlKind::TextBox,
     .container = "Frame9",
     .leftTw = 30,
     .topTw = 30,
     .widthTw = 300,
     .heightTw = 300},
}};
constexpr FormDesign FramedDesign{
    .name = "framed",
    .caption = "Framed",
    .leftTw = 1500,
    .topTw = 1125,
    .clientWidthTw = 4500,
    .clientHeightTw = 3000,
    .controls = FramedControls};

TEST(DesignGeometryTest, FindsControlsByNameAndIndex) {
  EXPECT_EQ(FindControl(FramedDesign, "Label1"), 0);
  EXPECT_EQ(FindControl(FramedDesign, "Text1", 1), 2);
  EXPECT_EQ(FindControl(FramedDesign, "Text1"), NoControl);  // a member of an array needs its index
  EXPECT_EQ(FindControl(FramedDesign, "Frame1", 0), NoControl);
  EXPECT_EQ(FindControl(FramedDesign, "Command1"), NoControl);
  EXPECT_EQ(FindContainer(FramedDesign, FramedControls[2]), 1);
  EXPECT_EQ(FindContainer(FramedDesign, FramedControls[0]), NoControl);
  EXPECT_EQ(FindContainer(FramedDesign, FramedControls[3]), NoControl);
}

TEST(DesignGeometryTest, AFramePlacesWhatItHoldsFromItsOwnPixelOrigin) {
  // At 96 dpi every offset is a whole number of pixels.
  EXPECT_EQ(ControlRectPx(FramedDesign, 2, 15, 15), (PixelRect{12, 27, 72, 46}));
  // At 120 dpi the frame's left edge (12.5 px) and the box's offset in it (2.5 px) each round to
  // even: 12 + 2, where the sum of the twips (15 px) would put it one pixel further right.
  EXPECT_EQ(ControlRectPx(FramedDesign, 2, 12, 12), (PixelRect{14, 34, 89, 58}));
  EXPECT_EQ(ControlRectPx(FramedDesign, 0, 12, 12), (PixelRect{6, 4, 56, 25}));
}

TEST(DesignGeometryTest, TheClientAreaIsPlacedOnTheScreen) {
  EXPECT_EQ(ClientRectPx(FramedDesign, 15, 15), (PixelRect{100, 75, 400, 275}));
  EXPECT_EQ(ClientRectPx(FramedDesign, 12, 12), (PixelRect{125, 94, 500, 344}));  // 93.75 -> 94
}

}  // namespace
}  // namespace orv::forms
