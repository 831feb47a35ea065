/*
 * Describes the main window as constant data: a table of controls with their texts, places and
 * colours, and a design that joins the table to the window's own properties. A row names the frame
 * that contains it, and each frame stands ahead of the rows placed in it. The two number boxes and
 * the two buttons take their names from constants in the header, so that code elsewhere can find
 * them; the other rows carry plain literal names. The window's timers are named in the same header
 * but have no rows in this table.
 */
#include "ui/main_design.h"

#include "ui/window_colors.h"

namespace orv {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Shared by the credit labels of both pictures, so that the wording is changed in one place. Both
// labels are 2295 twips wide and end flush with their frames, 2760 + 2295 = 5055 in the first and
// 120 + 2295 = 2415 in the second, so a longer text has no room to grow to the right.
constexpr std::string_view CreditText = "Image is Property of Jagex LTD";

// The controls in the order they are designed: positions relative to their container, in twips.
// Laid out by hand: one row for each control, as designed.
// clang-format off
const ControlDesign MainControls[] = {
    ControlDesign{.name = "Label7", .kind = ControlKind::Label,
                  .leftTw = 240, .topTw = 120, .widthTw = 7215, .heightTw = 495,
                  .text = "PLEASE CLICK THE \"HELP!\" BUTTON BELOW FOR A DETAILED GUIDE IF YOU HAVE NOT "
                          "USED THE ORVELER BEFORE",
                  .foreColor = White, .backColor = Black, .centred = true, .wordWrap = true},
    ControlDesign{.name = "Frame1", .kind = ControlKind::Frame,
                  .leftTw = 120, .topTw = 480, .widthTw = 5055, .heightTw = 2175,
                  .text = "One", .foreColor = Red, .backColor = Black},
    ControlDesign{.name = "Image1", .kind = ControlKind::Picture, .container = "Frame1",
                  .leftTw = 120, .topTw = 240, .widthTw = 4575, .heightTw = 1890, .picture = "STEP1"},
    ControlDesign{.name = "Label8", .kind = ControlKind::Label, .container = "Frame1",
                  .leftTw = 2760, .topTw = 1920, .widthTw = 2295, .heightTw = 255,
                  .text = CreditText, .foreColor = White, .backColor = Black, .transparent = true},
    ControlDesign{.name = "Frame2", .kind = ControlKind::Frame,
                  .leftTw = 5280, .topTw = 480, .widthTw = 2415, .heightTw = 2175,
                  .text = "Two", .foreColor = Red, .backColor = Black},
    ControlDesign{.name = "Image2", .kind = ControlKind::Picture, .container = "Frame2",
                  .leftTw = 240, .topTw = 360, .widthTw = 1770, .heightTw = 1440, .picture = "STEP2"},
    ControlDesign{.name = "Label9", .kind = ControlKind::Label, .container = "Frame2",
                  .leftTw = 120, .topTw = 1800, .widthTw = 2295, .heightTw = 255,
                  .text = CreditText, .foreColor = White, .backColor = Black, .transparent = true},
    ControlDesign{.name = "Frame3", .kind = ControlKind::Frame,
                  .leftTw = 120, .topTw = 2760, .widthTw = 7575, .heightTw = 1575,
                  .text = "Orveler", .foreColor = DarkRed, .backColor = Black},
    ControlDesign{.name = "Label1", .kind = ControlKind::Label, .container = "Frame3",
                  .leftTw = 120, .topTw = 240, .widthTw = 975, .heightTw = 255,
                  .text = "I AM USING", .foreColor = White, .backColor = Black, .transparent = true},
    ControlDesign{.name = PickaxesBox, .kind = ControlKind::TextBox, .container = "Frame3",
                  .leftTw = 1080, .topTw = 200, .widthTw = 375, .heightTw = 285,
                  .text = "4", .tabIndex = 0},
    ControlDesign{.name = "Label2", .kind = ControlKind::Label, .container = "Frame3",
                  .leftTw = 1560, .topTw = 240, .widthTw = 855, .heightTw = 255,
                  .text = "PICKAXES.", .foreColor = White, .backColor = Black, .transparent = true},
    ControlDesign{.name = "Label3", .kind = ControlKind::Label, .container = "Frame3",
                  .leftTw = 120, .topTw = 480, .widthTw = 3135, .heightTw = 255,
                  .text = "I WANT TO RUN THE ORVELER AT", .foreColor = White, .backColor = Black},
    ControlDesign{.name = ClicksPerSecondBox, .kind = ControlKind::TextBox, .container = "Frame3",
                  .leftTw = 3300, .topTw = 440, .widthTw = 255, .heightTw = 285,
                  .text = "1", .tabIndex = 1},
    ControlDesign{.name = "Label4", .kind = ControlKind::Label, .container = "Frame3",
                  .leftTw = 3600, .topTw = 480, .widthTw = 3735, .heightTw = 255,
                  .text = "CLICKS PER SECOND.  NOTE: I STRONGLY",
                  .foreColor = White, .backColor = Black, .transparent = true},
    ControlDesign{.name = "Label6", .kind = ControlKind::Label, .container = "Frame3",
                  .leftTw = 120, .topTw = 720, .widthTw = 7215, .heightTw = 255,
                  .text = "RECOMMEND YOU LEAVE THIS VALUE SET TO ONE. YOU WILL NOT MINE FASTER ANYWAY.",
                  .foreColor = White, .backColor = Black},
    ControlDesign{.name = "Label5", .kind = ControlKind::Label, .container = "Frame3",
                  .leftTw = 120, .topTw = 960, .widthTw = 3375, .heightTw = 255,
                  .text = "PRESS CTRL + S TO STOP ORVELING",
                  .foreColor = White, .backColor = Black, .transparent = true},
    ControlDesign{.name = HelpButton, .kind = ControlKind::Button, .container = "Frame3",
                  .leftTw = 5280, .topTw = 1080, .widthTw = 975, .heightTw = 375,
                  .text = "HELP!", .tabIndex = 2},
    ControlDesign{.name = StartButton, .kind = ControlKind::Button, .container = "Frame3",
                  .leftTw = 6360, .topTw = 1080, .widthTw = 975, .heightTw = 375,
                  .text = "Start", .tabIndex = 3},
};
// clang-format on

}  // namespace

// The frames form a grid: the first ends at 120 + 5055 = 5175, the second runs from 5280 to 7695,
// and the wide one below also ends at 120 + 7575 = 7695, so widening one means moving the others.
// The boxes start with 4 pickaxes and 1 click per second, both inside the ranges that the
// rejection messages quote, 1 to 14 and one to nine. The tab order runs from the boxes to HELP!
// and then Start.
const forms::FormDesign& MainDesign() {
  // Initialized once, on the first call, and kept until the program ends. MainControls lives at
  // namespace scope and so lasts as long; if it is ever moved into this function it must be static
  // too, or the design could be left referring to rows that no longer exist.
  static const forms::FormDesign design{
      .name = "main",
      .caption = "Orveler by Tessik",
      .leftTw = 1380,
      .topTw = 765,
      .clientWidthTw = 7770,
      .clientHeightTw = 4500,
      .border = forms::BorderStyle::FixedSingle,
      .minButton = false,
      .maxButton = false,
      .backColor = Black,
      .icon = "ORVELER",
      .controls = MainControls,
  };
  // Each call returns this same object, and since it is const, no caller can change the starting
  // values for a later one.
  return design;
}

}  // namespace orv
