// A window of a design: its controls created in their frames at their designed places (the
// widget of each kind in form_window_controls.cpp, the keyboard in form_window_focus.cpp), their
// texts and visibility, the window manager's buttons and the close box.
#include "platform/fltk/form_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/design_geometry.h"
#include "platform/fltk/form_look.h"
#include "platform/fltk/form_widgets.h"

namespace orv::fltk {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

int ToPixels(int twips, float twipsPerPixel) {
  return forms::TwipsToPixels(static_cast<float>(twips), twipsPerPixel);
}

}  // namespace

std::string ToFltkLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines.push_back(text[i]);
  }
  return lines;
}

std::string ToWindowsLines(std::string_view text) {
  std::string lines;
  lines.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An LF that already follows a CR gets no second one, so text with Windows line ends passes
    // through unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) lines.push_back('\r');
    lines.push_back(text[i]);
  }
  return lines;
}

FormWindow::FormWindow(
    const forms::FormDesign& design, float twipsPerPixelX, float twipsPerPixelY,
    FormWindowActions actions)
    : Fl_Double_Window(
          ToPixels(design.leftTw, twipsPerPixelX), ToPixels(design.topTw, twipsPerPixelY),
          ToPixels(design.clientWidthTw, twipsPerPixelX),
          ToPixels(design.clientHeightTw, twipsPerPixelY)),
      design_(design),
      actions_(std::move(actions)),
      twipsPerPixelX_(twipsPerPixelX),
      twipsPerPixelY_(twipsPerPixelY) {
  copy_label(std::string(design.caption).c_str());
  color(ColorOf(design.backColor, FL_BACKGROUND_COLOR));
  box(FL_FLAT_BOX);
  callback(CloseCallback, this);
  CreateControls(twipsPerPixelX, twipsPerPixelY);
  end();
  if (design.border == forms::BorderStyle::FixedSingle) {
    size_range(w(), h(), w(), h());
  } else {
    // Sizable, with every control kept where it is: the only widget that stretches is an empty
    // one at the bottom-right corner, which all the others lie above and left of.
    auto* corner = new Fl_Box(w(), h(), 0, 0);
    add(corner);
    resizable(corner);
    size_range(1, 1);
  }
}

FormWindow::~FormWindow() {
  // The text displays go with the widget tree (the window's destructor); their buffers after.
  clear();
  // A text display unhooks itself from its buffer as it is destroyed, so the buffers may go only
  // after clear() has deleted the displays.
  for (ControlState& control : controls_) delete control.buffer;
}

// Gives the design index of the frame around the control, or -1 for the window itself. Name and
// index must both match, since frames can share a name.
int FormWindow::FindContainer(const ControlDesign& control) const {
  if (control.container.empty()) return -1;
  const auto& all = design_.controls;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].kind == ControlKind::Frame && all[i].name == control.container &&
        all[i].index == control.containerIndex)
      return static_cast<int>(i);
  return -1;
}

void FormWindow::CreateControls(float twipsPerPixelX, float twipsPerPixelY) {
  const auto& designs = design_.controls;
  controls_.resize(designs.size());
  for (std::size_t i = 0; i < designs.size(); ++i) {
    controls_[i].design = &designs[i];
    controls_[i].container = FindContainer(designs[i]);
  }
  const int standardPx = FontPixels(StandardFontPt, twipsPerPixelY);
  // A frame is created before what it holds (designs list containers first): each control's
  // place is its own offset plus those of the frames around it, each converted as it is placed.
  for (std::size_t i = 0; i < designs.size(); ++i) {
    ControlState& control = controls_[i];
    const ControlDesign& design = designs[i];
    int x = 0, y = 0;
    for (int c = static_cast<int>(i); c >= 0;
         c = controls_[static_cast<std::size_t>(c)].container) {
      x += ToPixels(designs[static_cast<std::size_t>(c)].leftTw, twipsPerPixelX);
      y += ToPixels(designs[static_cast<std::size_t>(c)].topTw, twipsPerPixelY);
    }
    Fl_Group* parent = this;
    Fl_Color background = color();
    if (control.container >= 0) {
      Fl_Widget* frame = controls_[static_cast<std::size_t>(control.container)].widget;
      parent = frame != nullptr ? frame->as_group() : this;
      if (frame != nullptr) background = frame->color();
    }
    const int fontPx =
        design.fontSizePt > 0.0f ? FontPixels(design.fontSizePt, twipsPerPixelY) : standardPx;
    Fl_Group::current(nullptr);
    control.widget = CreateControl(
        control, x, y, ToPixels(design.widthTw, twipsPerPixelX),
        ToPixels(design.heightTw, twipsPerPixelY), background, fontPx);
    parent->add(control.widget);
    if (!design.visible) control.widget->hide();
  }
  Fl_Group::current(this);
  MatchLabelFonts();
}

void FormWindow::MatchLabelFonts() {
  // The labels of one frame read as lines of one text (the main window's settings): all take
  // the size the tightest of them shrank to.
  std::map<int, int> smallest;  // frame index -> font size
  for (const ControlState& control : controls_) {
    if (control.design->kind != ControlKind::Label || control.container < 0) continue;
    const int fontPx = static_cast<const LabelBox*>(control.widget)->FontPx();
    const auto [entry, added] = smallest.emplace(control.container, fontPx);
    if (!added) entry->second = std::min(entry->second, fontPx);
  }
  for (ControlState& control : controls_) {
    if (control.design->kind != ControlKind::Label || control.container < 0) continue;
    static_cast<LabelBox*>(control.widget)->LimitFontPx(smallest.at(control.container));
  }
}

std::string FormWindow::ControlText(int controlId) const {
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= controls_.size()) return {};
  const ControlState& control = controls_[static_cast<std::size_t>(controlId)];
  switch (control.design->kind) {
    case ControlKind::TextBox:
      if (control.buffer != nullptr) return control.text;
      return ToWindowsLines(static_cast<const Fl_Input*>(control.widget)->value());
    case ControlKind::Label: return static_cast<const LabelBox*>(control.widget)->Text();
    default: return control.widget->label() != nullptr ? control.widget->label() : "";
  }
}

void FormWindow::SetControlText(int controlId, std::string_view utf8) {
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= controls_.size()) return;
  ControlState& control = controls_[static_cast<std::size_t>(controlId)];
  switch (control.design->kind) {
    case ControlKind::TextBox:
      if (control.buffer != nullptr) {
        // Both copies change together, or ControlText would go on returning the old text.
        control.text = std::string(utf8);
        control.buffer->text(ToFltkLines(utf8).c_str());
      } else {
        static_cast<Fl_Input*>(control.widget)->value(ToFltkLines(utf8).c_str());
      }
      break;
    case ControlKind::Label: static_cast<LabelBox*>(control.widget)->SetText(utf8); break;
    case ControlKind::Frame: static_cast<FrameGroup*>(control.widget)->SetCaption(utf8); break;
    case ControlKind::Button:
      control.widget->copy_label(std::string(utf8).c_str());
      control.widget->redraw();
      break;
    case ControlKind::Picture: break;
  }
}

void FormWindow::SetControlVisible(int controlId, bool visible) {
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= controls_.size()) return;
  Fl_Widget* widget = controls_[static_cast<std::size_t>(controlId)].widget;
  if (visible) {
    widget->show();
  } else {
    widget->hide();
  }
  redraw();  // a frame takes what it holds along; the window's background shows where it was
}

WindowButtons FormWindow::Buttons() const {
  return {
      .sizable = design_.border == forms::BorderStyle::Sizable,
      .minimise = design_.minButton,
      .maximise = design_.maxButton};
}

void FormWindow::resize(int x, int y, int w, int h) {
  // FLTK sets a new fixed size range (and its hint) when a window without a resizable widget
  // changes size; a move, or the window manager's notice of one, leaves the hint alone.
  const bool rewritesHint = resizable() == nullptr && (w != this->w() || h != this->h());
  Fl_Double_Window::resize(x, y, w, h);
  if (rewritesHint) WriteButtonsHint(*this, Buttons());
}

void FormWindow::CloseCallback(Fl_Widget*, void* data) {
  // FLTK calls a window's callback for the window manager's close and for Escape; only the
  // first is the close box.
  if (Fl::event() != FL_CLOSE) return;
  auto* self = static_cast<FormWindow*>(data);
  // This replaces FLTK's default callback, which would hide the window; here hiding is left to the
  // owner.
  if (self->actions_.closeBox) self->actions_.closeBox();
}

void FormWindow::ButtonCallback(Fl_Widget* button, void* data) {
  // window() climbs through any frames to the window. The cast holds because only FormWindow
  // creates buttons with this callback.
  auto* self = static_cast<FormWindow*>(button->window());
  const int controlId = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
  if (self != nullptr && self->actions_.buttonPress) self->actions_.buttonPress(controlId);
}

}  // namespace orv::fltk
