#include "platform/fltk/form_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/design_geometry.h"
#include "platform/fltk/form_look.h"
#include "platform/fltk/form_widgets.h"
#include "platform/fltk/resource_files.h"
#include "platform/fltk/scrolled_text.h"
#include "platform/tab_order.h"

namespace orv::fltk {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

constexpr int ScrollBarPx = 16;  // at 96 dpi
constexpr Fl_Color StandardTextBackground = FL_WHITE;
constexpr Fl_Color StandardText = FL_BLACK;
constexpr Fl_Color StandardButtonFace = 0xD4D0C800;

int ToPixels(int twips, float twipsPerPixel) {
  return forms::TwipsToPixels(static_cast<float>(twips), twipsPerPixel);
}

// A text box without a scroll bar shows its whole text: the font shrinks from the design's size
// until the wrapped lines fit the box (FLTK's faces run larger than the Windows ones).
constexpr int TextMarginPx = 3;  // Fl_Text_Display's own margins left and right of the text
constexpr int SmallestTextPx = 8;

int FittingTextPixels(const std::string& text, Fl_Font font, int fontPx, int width, int height) {
  for (int size = fontPx; size > SmallestTextPx; --size) {
    fl_font(font, size);
    const int lineHeight = fl_height();
    int lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {  // a final line break opens no line to show
      const std::size_t end = std::min(text.find('\n', start), text.size());
      const std::string line = text.substr(start, end - start);
      int w = width - 2 * TextMarginPx, h = 0;
      if (!line.empty()) fl_measure(line.c_str(), w, h, 0);
      lines += std::max(1, h / lineHeight);
      start = end + 1;
    }
    if (lines * lineHeight <= height) return size;
  }
  return SmallestTextPx;
}

bool IsArrow(int key) {
  return key == FL_Left || key == FL_Right || key == FL_Up || key == FL_Down;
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
  for (ControlState& control : controls_) delete control.buffer;
}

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

Fl_Widget* FormWindow::CreateControl(
    ControlState& control, int x, int y, int w, int h, Fl_Color background, int fontPx) {
  const ControlDesign& design = *control.design;
  const Fl_Font font = design.fontName.empty() ? StandardFont : FontNamed(design.fontName);
  const int index = static_cast<int>(&control - controls_.data());
  switch (design.kind) {
    case ControlKind::Frame: {
      auto* frame = new FrameGroup(
          x, y, w, h, design.text, ColorOf(design.foreColor, FL_BLACK),
          ColorOf(design.backColor, background), font, fontPx);
      return frame;
    }
    case ControlKind::Label: {
      auto* label =
          new LabelBox(x, y, w, h, design.text, design.centred, design.wordWrap, font, fontPx);
      if (design.transparent) {
        label->box(FL_NO_BOX);
      } else {
        label->color(ColorOf(design.backColor, background));
      }
      label->labelcolor(ColorOf(design.foreColor, FL_BLACK));
      return label;
    }
    case ControlKind::Picture: {
      auto* box = new Fl_Box(x, y, w, h);
      box->box(FL_NO_BOX);
      box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_CLIP);
      auto bits = DecodeBitmapFile(ResourceFile(design.picture));
      if (bits) {
        // Drawn for 96 dpi: at another resolution scaled smoothly with the window.
        const int width = PicturePixels(bits->width, twipsPerPixelX_);
        const int height = PicturePixels(bits->height, twipsPerPixelY_);
        if (width != bits->width || height != bits->height)
          bits = ScalePicture(*bits, width, height);
        control.pictureBits = std::make_unique<DecodedPicture>(std::move(*bits));
        const DecodedPicture& p = *control.pictureBits;
        control.picture =
            std::make_unique<Fl_RGB_Image>(p.pixels.data(), p.width, p.height, p.channels);
        box->image(control.picture.get());
      }
      return box;
    }
    case ControlKind::Button: {
      auto* button = new Fl_Button(x, y, w, h);
      button->copy_label(std::string(design.text).c_str());
      button->labelfont(font);
      button->labelsize(fontPx);
      button->box(FL_UP_BOX);
      button->down_box(FL_DOWN_BOX);
      button->color(StandardButtonFace);
      button->callback(ButtonCallback, reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
      return button;
    }
    case ControlKind::TextBox: break;
  }
  const Fl_Color textColour = ColorOf(design.foreColor, StandardText);
  const Fl_Color backColour = ColorOf(design.backColor, StandardTextBackground);
  const Fl_Boxtype boxType = design.border ? FL_DOWN_BOX : FL_FLAT_BOX;
  if (design.multiLine && design.locked) {
    // Selectable and scrollable, not editable: a text display over a buffer of our own.
    ScrolledText* scrolled =
        design.verticalScrollBar ? new ScrolledText(x, y, w, h, PicturePixels(ScrollBarPx, twipsPerPixelX_)) : nullptr;
    Fl_Text_Display* display =
        scrolled != nullptr ? &scrolled->Display() : new Fl_Text_Display(x, y, w, h);
    control.buffer = new Fl_Text_Buffer();
    control.text = std::string(design.text);
    control.buffer->text(ToFltkLines(design.text).c_str());
    display->buffer(control.buffer);
    display->box(boxType);
    display->color(backColour, FL_SELECTION_COLOR);
    display->textcolor(textColour);
    display->textfont(font);
    display->textsize(
        design.verticalScrollBar ? fontPx
                                 : FittingTextPixels(ToFltkLines(design.text), font, fontPx, w, h));
    if (scrolled == nullptr) display->scrollbar_width(0);
    display->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    if (scrolled != nullptr) return scrolled;
    return display;
  }
  Fl_Input* input =
      design.multiLine ? new Fl_Multiline_Input(x, y, w, h) : new Fl_Input(x, y, w, h);
  input->value(ToFltkLines(design.text).c_str());
  input->box(boxType);
  input->color(backColour, FL_SELECTION_COLOR);
  input->textcolor(textColour);
  input->textfont(font);
  input->textsize(fontPx);
  if (design.locked) input->readonly(1);
  return input;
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

int FormWindow::IndexOf(const Fl_Widget* widget) const {
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].widget == widget) return static_cast<int>(i);
  // The text inside a text box with its own scroll bar.
  for (std::size_t i = 0; i < controls_.size(); ++i)
    if (controls_[i].design->kind == ControlKind::TextBox && widget != nullptr &&
        controls_[i].widget->contains(widget))
      return static_cast<int>(i);
  return -1;
}

bool FormWindow::CanTakeFocus(std::size_t index) const {
  const ControlState& control = controls_[index];
  return control.widget->visible_r() && control.widget->active_r();
}

void FormWindow::Focus(int index) {
  ControlState& control = controls_[static_cast<std::size_t>(index)];
  lastFocus_ = index;
  control.widget->take_focus();
}

void FormWindow::MoveFocusByTab(Fl_Widget* focus, bool backwards) {
  const int target = forms::TabStop(
      design_, [this](std::size_t index) { return CanTakeFocus(index); }, IndexOf(focus),
      backwards ? forms::TabMove::Previous : forms::TabMove::Next);
  if (target == forms::NoControl) return;
  Focus(target);
  // Tabbing into a box the user types in selects its text, so typing replaces it; a locked
  // text (a notice, a page of the guide) is left unselected.
  const ControlState& control = controls_[static_cast<std::size_t>(target)];
  if (control.design->kind == ControlKind::TextBox && control.buffer == nullptr &&
      !control.design->locked) {
    auto* input = static_cast<Fl_Input*>(control.widget);
    input->position(input->size(), 0);
  }
}

void FormWindow::FocusControl(int controlId) {
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= controls_.size()) return;
  Focus(controlId);
}

void FormWindow::RestoreFocus() {
  const auto canTakeFocus = [this](std::size_t index) { return CanTakeFocus(index); };
  if (lastFocus_ >= 0 &&
      forms::IsTabStop(design_, canTakeFocus, static_cast<std::size_t>(lastFocus_))) {
    controls_[static_cast<std::size_t>(lastFocus_)].widget->take_focus();
    return;
  }
  const int first = forms::TabStop(design_, canTakeFocus, forms::NoControl, forms::TabMove::First);
  if (first != forms::NoControl) Focus(first);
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

int FormWindow::handle(int event) {
  const int focused = IndexOf(Fl::focus());
  if (focused >= 0) lastFocus_ = focused;
  switch (event) {
    case FL_FOCUS:
      // The window got the keyboard: the control that had it before gets it back.
      if (Fl::focus() == nullptr || !contains(Fl::focus())) {
        RestoreFocus();
        return 1;
      }
      break;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      if (Fl::event_key() == FL_Tab && (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) == 0) {
        MoveFocusByTab(Fl::focus(), (Fl::event_state() & FL_SHIFT) != 0);
        return 1;
      }
      if (IsArrow(Fl::event_key())) return 1;  // the arrows walk no focus order here
      break;
    default: break;
  }
  return Fl_Double_Window::handle(event);
}

void FormWindow::CloseCallback(Fl_Widget*, void* data) {
  // FLTK calls a window's callback for the window manager's close and for Escape; only the
  // first is the close box.
  if (Fl::event() != FL_CLOSE) return;
  auto* self = static_cast<FormWindow*>(data);
  if (self->actions_.closeBox) self->actions_.closeBox();
}

void FormWindow::ButtonCallback(Fl_Widget* button, void* data) {
  auto* self = static_cast<FormWindow*>(button->window());
  const int controlId = static_cast<int>(reinterpret_cast<std::intptr_t>(data));
  if (self != nullptr && self->actions_.buttonPress) self->actions_.buttonPress(controlId);
}

}  // namespace orv::fltk
