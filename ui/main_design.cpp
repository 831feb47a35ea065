#include "ui/main_design.h"

#include <array>

namespace orv {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

constexpr Colorref White = Rgb(255, 255, 255);
constexpr Colorref Black = Rgb(0, 0, 0);
constexpr Colorref Red = Rgb(255, 0, 0);      // &H000000FF&
constexpr Colorref DarkRed = Rgb(192, 0, 0);  // &H000000C0&
constexpr std::string_view CreditText = "Image is Property of Jagex LTD";

ControlDesign Label(std::string_view name, std::string_view container, int left, int top, int width,
                    int height, std::string_view caption, bool transparent) {
  ControlDesign c;
  c.name = name;
  c.kind = ControlKind::Label;
  c.container = container;
  c.leftTw = left, c.topTw = top, c.widthTw = width, c.heightTw = height;
  c.text = caption;
  c.foreColor = White;
  c.backColor = Black;
  c.transparent = transparent;
  return c;
}

ControlDesign Frame(std::string_view name, int left, int top, int width, int height,
                    std::string_view caption, Colorref captionColor) {
  ControlDesign c;
  c.name = name;
  c.kind = ControlKind::Frame;
  c.leftTw = left, c.topTw = top, c.widthTw = width, c.heightTw = height;
  c.text = caption;
  c.foreColor = captionColor;
  c.backColor = Black;
  return c;
}

ControlDesign Picture(std::string_view name, std::string_view container, int left, int top, int width,
                      int height, std::string_view bitmap) {
  ControlDesign c;
  c.name = name;
  c.kind = ControlKind::Picture;
  c.container = container;
  c.leftTw = left, c.topTw = top, c.widthTw = width, c.heightTw = height;
  c.picture = bitmap;
  return c;
}

ControlDesign TextBox(std::string_view name, std::string_view container, int left, int top, int width,
                      int height, std::string_view text, int tabIndex) {
  ControlDesign c;
  c.name = name;
  c.kind = ControlKind::TextBox;
  c.container = container;
  c.leftTw = left, c.topTw = top, c.widthTw = width, c.heightTw = height;
  c.text = text;
  c.tabIndex = tabIndex;
  return c;
}

ControlDesign Button(std::string_view name, std::string_view container, int left, int top, int width,
                     int height, std::string_view caption, int tabIndex) {
  ControlDesign c;
  c.name = name;
  c.kind = ControlKind::Button;
  c.container = container;
  c.leftTw = left, c.topTw = top, c.widthTw = width, c.heightTw = height;
  c.text = caption;
  c.tabIndex = tabIndex;
  return c;
}

ControlDesign Centred(ControlDesign c) {
  c.centred = true;
  c.wordWrap = true;
  return c;
}

const std::array<ControlDesign, 18> MainControls = {
    Centred(Label("Label7", {}, 240, 120, 7215, 495,
                  "PLEASE CLICK THE \"HELP!\" BUTTON BELOW FOR A DETAILED GUIDE IF YOU HAVE NOT USED "
                  "THE ORVELER BEFORE",
                  false)),
    Frame("Frame1", 120, 480, 5055, 2175, "One", Red),
    Picture("Image1", "Frame1", 120, 240, 4575, 1890, "STEP1"),
    Label("Label8", "Frame1", 2760, 1920, 2295, 255, CreditText, true),
    Frame("Frame2", 5280, 480, 2415, 2175, "Two", Red),
    Picture("Image2", "Frame2", 240, 360, 1770, 1440, "STEP2"),
    Label("Label9", "Frame2", 120, 1800, 2295, 255, CreditText, true),
    Frame("Frame3", 120, 2760, 7575, 1575, "Orveler", DarkRed),
    Label("Label1", "Frame3", 120, 240, 975, 255, "I AM USING", true),
    TextBox("Text2", "Frame3", 1080, 200, 375, 285, "4", 0),
    Label("Label2", "Frame3", 1560, 240, 855, 255, "PICKAXES.", true),
    Label("Label3", "Frame3", 120, 480, 3135, 255, "I WANT TO RUN THE ORVELER AT", false),
    TextBox("Text3", "Frame3", 3300, 440, 255, 285, "1", 1),
    Label("Label4", "Frame3", 3600, 480, 3735, 255, "CLICKS PER SECOND.  NOTE: I STRONGLY", true),
    Label("Label6", "Frame3", 120, 720, 7215, 255,
          "RECOMMEND YOU LEAVE THIS VALUE SET TO ONE. YOU WILL NOT MINE FASTER ANYWAY.", false),
    Label("Label5", "Frame3", 120, 960, 3375, 255, "PRESS CTRL + S TO STOP ORVELING", true),
    Button("Command2", "Frame3", 5280, 1080, 975, 375, "HELP!", 2),
    Button("Command1", "Frame3", 6360, 1080, 975, 375, "Start", 3),
};

}  // namespace

const forms::FormDesign& MainDesign() {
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
      .backColor = Rgb(0, 0, 0),
      .icon = "ORVELER",
      .controls = MainControls,
  };
  return design;
}

}  // namespace orv
