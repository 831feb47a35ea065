// A window's design as data: the window itself and its controls, in the runtime's logical
// units (twips), converted to pixels at the screen's twips per pixel when the window is created.
// The windows of ui/ are tables of these; both backends build real or simulated windows from them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/win_types.h"

namespace orv::forms {

enum class ControlKind { TextBox, Label, Frame, Picture, Button };

enum class BorderStyle {
  FixedSingle,  // cannot be resized
  Sizable,
};

// "Use what the platform gives a control of this kind": the standard colours or font.
constexpr Colorref DefaultColor = CLR_INVALID;

// No index: the control is not a member of a control array.
constexpr std::int16_t NoIndex = -1;
// Not in the tab order: the control never takes the keyboard focus.
constexpr int NoTabStop = -1;

struct ControlDesign {
  std::string_view name;         // designer name, as the code uses it: "Text2", "HF"
  std::int16_t index = NoIndex;  // index within its control array
  ControlKind kind = ControlKind::Label;
  std::string_view container = {};  // empty: the window; otherwise a frame's name
  std::int16_t containerIndex = NoIndex;
  int leftTw = 0, topTw = 0;  // relative to the container's top-left corner
  int widthTw = 0, heightTw = 0;
  std::string_view text = {};  // caption or initial text, UTF-8, lines joined by CR LF
  Colorref foreColor = DefaultColor;
  Colorref backColor = DefaultColor;
  bool transparent = false;        // label drawn over its container's background
  bool centred = false;            // label text centred
  bool wordWrap = false;           // label text wraps within the label
  bool multiLine = false;          // text box
  bool locked = false;             // text box: selectable and scrollable, not editable
  bool verticalScrollBar = false;  // text box
  bool border = true;              // text box: draws its sunken border
  bool visible = true;
  int tabIndex = NoTabStop;        // position in the focus order, 0 first
  std::string_view fontName = {};  // empty: the platform's standard GUI font
  float fontSizePt = 0.0f;
  std::string_view picture = {};  // picture: name of the bitmap resource
};

struct FormDesign {
  std::string_view name;      // "main", "intro", "Help"
  std::string_view caption;   // UTF-8
  int leftTw = 0, topTw = 0;  // client area's top-left corner on the screen
  int clientWidthTw = 0, clientHeightTw = 0;
  BorderStyle border = BorderStyle::FixedSingle;
  bool minButton = false;
  bool maxButton = false;
  Colorref backColor = Rgb(0, 0, 0);
  std::string_view icon = {};  // name of the icon resource
  std::span<const ControlDesign> controls;
};

}  // namespace orv::forms
