/*
 * Describes the terms window as a table of controls and a design that ties it to the window's own
 * properties. The notice box has no text in its row, because IntroForm looks it up by name and
 * fills it on loading, while the trademark line is set here. The two button names are the ones
 * IntroForm compares a click with, so rows and handlers share the header's constants.
 */
#include "ui/intro_design.h"

#include "ui/intro_notice.h"
#include "ui/window_colors.h"

namespace orv {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Laid out by hand: one row for each control, as designed.
// clang-format off
const ControlDesign IntroControls[] = {
    // The notice: filled by Form_Load; scrolls vertically and wraps its long lines.
    ControlDesign{.name = NoticeBox, .kind = ControlKind::TextBox,
                  .leftTw = 120, .topTw = 120, .widthTw = 5295, .heightTw = 5295,
                  .backColor = COLOR_ACTIVEBORDER,
                  .multiLine = true, .locked = true, .verticalScrollBar = true, .tabIndex = 0},
    ControlDesign{.name = AgreeButton, .kind = ControlKind::Button,
                  .leftTw = 4320, .topTw = 5520, .widthTw = 1095, .heightTw = 375,
                  .text = "I Agree", .tabIndex = 1},
    ControlDesign{.name = QuitButton, .kind = ControlKind::Button,
                  .leftTw = 3120, .topTw = 5520, .widthTw = 1095, .heightTw = 375,
                  .text = "Quit", .tabIndex = 2},
    ControlDesign{.name = "Label1", .kind = ControlKind::Label,
                  .leftTw = 120, .topTw = 5520, .widthTw = 2775, .heightTw = 495,
                  .text = TrademarkLine, .foreColor = White, .backColor = Black, .wordWrap = true},
};
// clang-format on

}  // namespace

const forms::FormDesign& IntroDesign() {
  // The client width is the notice box with equal margins, 120 + 5295 + 120 = 5535; the "I Agree"
  // button ends on the same right edge, 4320 + 1095 = 5415.
  static const forms::FormDesign design{
      .name = "intro",
      .caption = "Orveler by Tessik",
      .leftTw = 2055,
      .topTw = 1845,
      .clientWidthTw = 5535,
      .clientHeightTw = 5970,
      .border = forms::BorderStyle::FixedSingle,
      .minButton = false,
      .maxButton = false,
      .backColor = Black,
      .icon = "ORVELER",
      .controls = IntroControls,
  };
  return design;
}

}  // namespace orv
