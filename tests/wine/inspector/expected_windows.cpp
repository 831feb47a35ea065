/*
 * Holds the expected layout of two windows as constant tables, and hands each out as a FormDesign
 * that CheckWindow can compare with the live window. Sizes are in twips, 15 to a pixel at 96 DPI,
 * and a control with a container is placed relative to that container's corner. The order of the
 * rows is part of the expectation, because CheckWindow finds a control by its place in the array.
 * Inserting or moving a row therefore shifts the id expected for each row after it.
 */
#include "expected_windows.h"

#include <array>

namespace orv::inspector {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

// Colours as the windows' descriptions give them (&H00BBGGRR).
constexpr Colorref WhiteText = 0x00FFFFFFu;
// Black is stated outright because CheckWindow looks for this exact value in the corner of the
// client area. Among the controls it compares background colours for text boxes only, so on labels
// and frames the value is not verified.
constexpr Colorref BlackBack = 0x00000000u;
// Red is the low byte in this order, so this is RGB(255, 0, 0) and not blue.
constexpr Colorref RedCaption = 0x000000FFu;
// 0xC0 is 192, so this is RGB(192, 0, 0). Colours are matched exactly, so a caption in the
// brighter red would fail.
constexpr Colorref DarkRedCaption = 0x000000C0u;
// The high bit marks a system colour and the low byte, 10, is its index. It is looked up when the
// check runs, so the expected colour follows the desktop's current scheme.
constexpr Colorref ActiveBorderSystemColour = 0x8000000Au;

// Shared by Label8 and Label9. The whole text is compared, so each space and capital counts.
constexpr std::string_view Credit = "Image is Property of Jagex LTD";

// The main window's controls, in the order they are laid out.
// Laid out by hand: one row for each control, as the windows are described.
// clang-format off
const std::array<ControlDesign, 18> MainControls = {{
    {.name = "Label7", .kind = ControlKind::Label, .leftTw = 240, .topTw = 120, .widthTw = 7215, .heightTw = 495,
     .text = "PLEASE CLICK THE \"HELP!\" BUTTON BELOW FOR A DETAILED GUIDE IF YOU HAVE NOT USED THE ORVELER BEFORE",
     .foreColor = WhiteText, .backColor = BlackBack, .centred = true, .wordWrap = true},
    {.name = "Frame1", .kind = ControlKind::Frame, .leftTw = 120, .topTw = 480, .widthTw = 5055, .heightTw = 2175,
     .text = "One", .foreColor = RedCaption, .backColor = BlackBack},
    {.name = "Image1", .kind = ControlKind::Picture, .container = "Frame1", .leftTw = 120, .topTw = 240,
     .widthTw = 4575, .heightTw = 1890, .picture = "STEP1"},
    {.name = "Label8", .kind = ControlKind::Label, .container = "Frame1", .leftTw = 2760, .topTw = 1920,
     .widthTw = 2295, .heightTw = 255, .text = Credit, .foreColor = WhiteText, .transparent = true},
    {.name = "Frame2", .kind = ControlKind::Frame, .leftTw = 5280, .topTw = 480, .widthTw = 2415, .heightTw = 2175,
     .text = "Two", .foreColor = RedCaption, .backColor = BlackBack},
    {.name = "Image2", .kind = ControlKind::Picture, .container = "Frame2", .leftTw = 240, .topTw = 360,
     .widthTw = 1770, .heightTw = 1440, .picture = "STEP2"},
    {.name = "Label9", .kind = ControlKind::Label, .container = "Frame2", .leftTw = 120, .topTw = 1800,
     .widthTw = 2295, .heightTw = 255, .text = Credit, .foreColor = WhiteText, .transparent = true},
    {.name = "Frame3", .kind = ControlKind::Frame, .leftTw = 120, .topTw = 2760, .widthTw = 7575, .heightTw = 1575,
     .text = "Orveler", .foreColor = DarkRedCaption, .backColor = BlackBack},
    {.name = "Label1", .kind = ControlKind::Label, .container = "Frame3", .leftTw = 120, .topTw = 240,
     .widthTw = 975, .heightTw = 255, .text = "I AM USING", .foreColor = WhiteText, .transparent = true},
    {.name = "Text2", .kind = ControlKind::TextBox, .container = "Frame3", .leftTw = 1080, .topTw = 200,
     .widthTw = 375, .heightTw = 285, .text = "4", .tabIndex = 0},
    {.name = "Label2", .kind = ControlKind::Label, .container = "Frame3", .leftTw = 1560, .topTw = 240,
     .widthTw = 855, .heightTw = 255, .text = "PICKAXES.", .foreColor = WhiteText, .transparent = true},
    {.name = "Label3", .kind = ControlKind::Label, .container = "Frame3", .leftTw = 120, .topTw = 480,
     .widthTw = 3135, .heightTw = 255, .text = "I WANT TO RUN THE ORVELER AT", .foreColor = WhiteText,
     .backColor = BlackBack},
    {.name = "Text3", .kind = ControlKind::TextBox, .container = "Frame3", .leftTw = 3300, .topTw = 440,
     .widthTw = 255, .heightTw = 285, .text = "1", .tabIndex = 1},
    {.name = "Label4", .kind = ControlKind::Label, .container = "Frame3", .leftTw = 3600, .topTw = 480,
     .widthTw = 3735, .heightTw = 255, .text = "CLICKS PER SECOND.  NOTE: I STRONGLY", .foreColor = WhiteText,
     .transparent = true},
    {.name = "Label6", .kind = ControlKind::Label, .container = "Frame3", .leftTw = 120, .topTw = 720,
     .widthTw = 7215, .heightTw = 255,
     .text = "RECOMMEND YOU LEAVE THIS VALUE SET TO ONE. YOU WILL NOT MINE FASTER ANYWAY.", .foreColor = WhiteText,
     .backColor = BlackBack},
    {.name = "Label5", .kind = ControlKind::Label, .container = "Frame3", .leftTw = 120, .topTw = 960,
     .widthTw = 3375, .heightTw = 255, .text = "PRESS CTRL + S TO STOP ORVELING", .foreColor = WhiteText,
     .transparent = true},
    {.name = "Command2", .kind = ControlKind::Button, .container = "Frame3", .leftTw = 5280, .topTw = 1080,
     .widthTw = 975, .heightTw = 375, .text = "HELP!", .tabIndex = 2},
    {.name = "Command1", .kind = ControlKind::Button, .container = "Frame3", .leftTw = 6360, .topTw = 1080,
     .widthTw = 975, .heightTw = 375, .text = "Start", .tabIndex = 3},
}};
// clang-format on

// The terms window's controls. The notice's words and the trademark line's web address are the
// program's own; the inspector is given them apart (see inspector_main.cpp).
// Laid out by hand: one row for each control, as the windows are described.
// clang-format off
const std::array<ControlDesign, 4> IntroControls = {{
    {.name = "Text1", .kind = ControlKind::TextBox, .leftTw = 120, .topTw = 120, .widthTw = 5295, .heightTw = 5295,
     .backColor = ActiveBorderSystemColour, .multiLine = true, .locked = true, .verticalScrollBar = true,
     .tabIndex = 0},
    {.name = "Command1", .kind = ControlKind::Button, .leftTw = 4320, .topTw = 5520, .widthTw = 1095,
     .heightTw = 375, .text = "I Agree", .tabIndex = 1},
    {.name = "Command2", .kind = ControlKind::Button, .leftTw = 3120, .topTw = 5520, .widthTw = 1095,
     .heightTw = 375, .text = "Quit", .tabIndex = 2},
    {.name = "Label1", .kind = ControlKind::Label, .leftTw = 120, .topTw = 5520, .widthTw = 2775, .heightTw = 495,
     .foreColor = WhiteText, .backColor = BlackBack, .wordWrap = true},
}};
// clang-format on

}  // namespace

// At 96 DPI the client area comes to 7770 / 15 = 518 by 4500 / 15 = 300 pixels. CheckWindow takes
// the pixel size from ExpectedState and not from these twips, so a change of size has to be made
// in both places.
const forms::FormDesign& ExpectedMain() {
  // Built on the first call and shared by all callers after that, so the returned reference stays
  // valid. The icon must be the name of an icon resource in the program that owns the window. The
  // window's own position is not among CheckWindow's checks.
  static const forms::FormDesign window{
      .name = "main",
      .caption = "Orveler by Tessik",
      .leftTw = 1380,
      .topTw = 765,
      .clientWidthTw = 7770,
      .clientHeightTw = 4500,
      .border = forms::BorderStyle::FixedSingle,
      .minButton = false,
      .maxButton = false,
      .backColor = BlackBack,
      .icon = "ORVELER",
      .controls = MainControls};
  return window;
}

// Text1 and Label1 carry no text here, so the caller has to supply theirs through ExpectedState's
// texts or textStarts. Command2 lies to the left of Command1 but comes after it in the tab order:
// the expected walk is "Text1 Command1 Command2 Text1".
const forms::FormDesign& ExpectedIntro() {
  // The client width leaves the same margin on both sides of the text box: 120 + 5295 + 120 =
  // 5535. At 96 DPI the client area is 369 by 398 pixels.
  static const forms::FormDesign window{
      .name = "intro",
      .caption = "Orveler by Tessik",
      .leftTw = 2055,
      .topTw = 1845,
      .clientWidthTw = 5535,
      .clientHeightTw = 5970,
      .border = forms::BorderStyle::FixedSingle,
      .minButton = false,
      .maxButton = false,
      .backColor = BlackBack,
      .icon = "ORVELER",
      .controls = IntroControls};
  return window;
}

}  // namespace orv::inspector
