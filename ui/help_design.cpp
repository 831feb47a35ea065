/*
 * Builds the description of the help window: four frames stacked on one spot, a text box in each,
 * two picture frames inside the second, and the page buttons and label directly on the form. Two
 * helpers fill in the rows that differ by page, and one function joins everything into a single
 * design. Controls on a page name HF and its index as their container, so they show and hide with
 * that frame.
 */
#include "ui/help_design.h"

#include <cstdint>

#include "ui/help_pages.h"
#include "ui/window_colors.h"

namespace orv {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

constexpr std::string_view PageFont = "MS Sans Serif";
constexpr float PageFontSizePt = 9.75f;

// One page frame of the control array HF; all four lie on the same spot.
constexpr ControlDesign PageFrame(std::int16_t page) {
  // No container is given, so the frame sits on the form itself. It ends at 120 + 6015 = 6135
  // twips, above the buttons at 6240.
  return ControlDesign{
      .name = HelpPageFrame,
      .index = page,
      .kind = ControlKind::Frame,
      .leftTw = 120,
      .topTw = 120,
      .widthTw = 9975,
      .heightTw = 6015,
      .text = "Orveler Help",
      .foreColor = Red,
      .backColor = Black};
}

// A page's text box Text1(page) inside HF(page): borderless, locked, no scroll bars.
ControlDesign PageText(std::int16_t page, int topTw, int heightTw, int tabIndex) {
  // The page number is also the subscript into HelpPageTexts, which is not range-checked, so it
  // must be 0 to 3. Positions count from the frame's corner: 240 + 9615 = 9855 leaves 120 of its
  // 9975 twips at the right.
  return ControlDesign{
      .name = HelpPageText,
      .index = page,
      .kind = ControlKind::TextBox,
      .container = HelpPageFrame,
      .containerIndex = page,
      .leftTw = 240,
      .topTw = topTw,
      .widthTw = 9615,
      .heightTw = heightTw,
      .text = HelpPageTexts[static_cast<std::size_t>(page)],
      .foreColor = White,
      .backColor = Black,
      .multiLine = true,
      .locked = true,
      .verticalScrollBar = false,
      .border = false,
      .tabIndex = tabIndex,
      .fontName = PageFont,
      .fontSizePt = PageFontSizePt};
}

constexpr int FullPageTopTw = 240;
// 240 + 5655 = 5895, which leaves 120 twips below the text in a frame 6015 high.
constexpr int FullPageHeightTw = 5655;
constexpr int PicturePageTopTw = 480;  // page 2 leaves room for the pictures below its text
constexpr int PicturePageHeightTw = 2295;

}  // namespace

// Both tables are static locals, built on the first call, so the returned reference stays valid
// afterwards. The picture controls match their bitmaps at 15 twips a pixel: 305 x 126 gives 4575 x
// 1890 and 118 x 96 gives 1770 x 1440. A bitmap of another size needs new numbers here.
const forms::FormDesign& HelpDesign() {
  // Laid out by hand: one row for each control, as designed.
  // clang-format off
  static const ControlDesign controls[] = {
      PageFrame(0),
      PageFrame(1),
      PageFrame(2),
      PageFrame(3),
      PageText(0, FullPageTopTw, FullPageHeightTw, 0),
      PageText(1, PicturePageTopTw, PicturePageHeightTw, 1),
      PageText(2, FullPageTopTw, FullPageHeightTw, 2),
      PageText(3, FullPageTopTw, FullPageHeightTw, 3),
      ControlDesign{.name = "Frame1", .kind = ControlKind::Frame, .container = HelpPageFrame, .containerIndex = 1,
                    .leftTw = 1200, .topTw = 2760, .widthTw = 5055, .heightTw = 2175,
                    .text = "One", .foreColor = Red, .backColor = Black},
      ControlDesign{.name = "Image1", .kind = ControlKind::Picture, .container = "Frame1",
                    .leftTw = 360, .topTw = 240, .widthTw = 4575, .heightTw = 1890, .picture = "STEP1"},
      ControlDesign{.name = "Frame2", .kind = ControlKind::Frame, .container = HelpPageFrame, .containerIndex = 1,
                    .leftTw = 6360, .topTw = 2760, .widthTw = 2295, .heightTw = 2175,
                    .text = "Two", .foreColor = Red, .backColor = Black},
      ControlDesign{.name = "Image2", .kind = ControlKind::Picture, .container = "Frame2",
                    .leftTw = 240, .topTw = 360, .widthTw = 1770, .heightTw = 1440, .picture = "STEP2"},
      ControlDesign{.name = PreviousPageButton, .kind = ControlKind::Button,
                    .leftTw = 7560, .topTw = 6240, .widthTw = 1215, .heightTw = 375,
                    .text = "< Last Page", .tabIndex = 4},
      ControlDesign{.name = NextPageButton, .kind = ControlKind::Button,
                    .leftTw = 8880, .topTw = 6240, .widthTw = 1215, .heightTw = 375,
                    .text = "Next Page >", .tabIndex = 5},
      ControlDesign{.name = PageNumberLabel, .kind = ControlKind::Label,
                    .leftTw = 240, .topTw = 6360, .widthTw = 735, .heightTw = 255,
                    .text = "PAGE 1", .foreColor = Red, .backColor = Black, .transparent = true},
  };
  // clang-format on
  static const forms::FormDesign design{
      .name = "Help",
      .caption = "Tessik's Orveler: HELP",
      .leftTw = 60,
      .topTw = 345,
      .clientWidthTw = 10200,
      .clientHeightTw = 6690,
      .border = forms::BorderStyle::Sizable,
      .minButton = true,
      .maxButton = false,
      .backColor = Black,
      .icon = "ORVELER",
      .controls = controls,
  };
  return design;
}

}  // namespace orv
