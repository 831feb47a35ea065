// The widget each kind of control becomes: a frame, a label, a picture drawn for the screen's
// resolution, a button, and a text box (an input, or a display for a locked multi-line text).
#include "platform/fltk/form_window.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Input.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdint>

#include "platform/fltk/form_look.h"
#include "platform/fltk/form_widgets.h"
#include "platform/fltk/resource_files.h"
#include "platform/fltk/scrolled_text.h"

namespace orv::fltk {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

constexpr int ScrollBarPx = 16;  // at 96 dpi
constexpr Fl_Color StandardTextBackground = FL_WHITE;
constexpr Fl_Color StandardText = FL_BLACK;
constexpr Fl_Color StandardButtonFace = 0xD4D0C800;

// How a text box looks, whichever widget it becomes: its edge and its colours.
struct TextLook {
  Fl_Boxtype box;
  Fl_Color text;
  Fl_Color background;
};

TextLook TextLookOf(const ControlDesign& design) {
  return {
      .box = design.border ? FL_DOWN_BOX : FL_FLAT_BOX,
      .text = ColorOf(design.foreColor, StandardText),
      .background = ColorOf(design.backColor, StandardTextBackground)};
}

// Gives a text widget (a display or an input: FLTK shares no base for these) the design's look.
template <typename TextWidget>
void ApplyTextLook(TextWidget& widget, const ControlDesign& design, Fl_Font font) {
  const TextLook look = TextLookOf(design);
  widget.box(look.box);
  widget.color(look.background, FL_SELECTION_COLOR);
  widget.textcolor(look.text);
  widget.textfont(font);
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

}  // namespace

Fl_Widget* FormWindow::CreateControl(
    ControlState& control, int x, int y, int w, int h, Fl_Color background, int fontPx) {
  const ControlDesign& design = *control.design;
  const ControlPlace place{
      .x = x,
      .y = y,
      .w = w,
      .h = h,
      .background = background,
      .font = design.fontName.empty() ? StandardFont : FontNamed(design.fontName),
      .fontPx = fontPx};
  switch (design.kind) {
    case ControlKind::Frame: return CreateFrame(control, place);
    case ControlKind::Label: return CreateLabel(control, place);
    case ControlKind::Picture: return CreatePicture(control, place);
    case ControlKind::Button: return CreateButton(control, place);
    case ControlKind::TextBox: break;
  }
  if (design.multiLine && design.locked) return CreateTextDisplay(control, place);
  return CreateInput(control, place);
}

Fl_Widget* FormWindow::CreateFrame(ControlState& control, const ControlPlace& place) {
  const ControlDesign& design = *control.design;
  auto* frame = new FrameGroup(
      place.x, place.y, place.w, place.h, design.text, ColorOf(design.foreColor, FL_BLACK),
      ColorOf(design.backColor, place.background), place.font, place.fontPx);
  return frame;
}

Fl_Widget* FormWindow::CreateLabel(ControlState& control, const ControlPlace& place) {
  const ControlDesign& design = *control.design;
  auto* label = new LabelBox(
      place.x, place.y, place.w, place.h, design.text, design.centred, design.wordWrap, place.font,
      place.fontPx);
  if (design.transparent) {
    label->box(FL_NO_BOX);
  } else {
    label->color(ColorOf(design.backColor, place.background));
  }
  label->labelcolor(ColorOf(design.foreColor, FL_BLACK));
  return label;
}

Fl_Widget* FormWindow::CreatePicture(ControlState& control, const ControlPlace& place) {
  const ControlDesign& design = *control.design;
  auto* box = new Fl_Box(place.x, place.y, place.w, place.h);
  box->box(FL_NO_BOX);
  box->align(FL_ALIGN_INSIDE | FL_ALIGN_TOP_LEFT | FL_ALIGN_CLIP);
  auto bits = DecodeBitmapFile(ResourceFile(design.picture));
  if (bits) {
    // Drawn for 96 dpi: at another resolution scaled smoothly with the window.
    const int width = PicturePixels(bits->width, twipsPerPixelX_);
    const int height = PicturePixels(bits->height, twipsPerPixelY_);
    if (width != bits->width || height != bits->height) bits = ScalePicture(*bits, width, height);
    control.pictureBits = std::make_unique<DecodedPicture>(std::move(*bits));
    const DecodedPicture& p = *control.pictureBits;
    control.picture =
        std::make_unique<Fl_RGB_Image>(p.pixels.data(), p.width, p.height, p.channels);
    box->image(control.picture.get());
  }
  return box;
}

Fl_Widget* FormWindow::CreateButton(ControlState& control, const ControlPlace& place) {
  const ControlDesign& design = *control.design;
  const int index = static_cast<int>(&control - controls_.data());
  auto* button = new Fl_Button(place.x, place.y, place.w, place.h);
  button->copy_label(std::string(design.text).c_str());
  button->labelfont(place.font);
  button->labelsize(place.fontPx);
  button->box(FL_UP_BOX);
  button->down_box(FL_DOWN_BOX);
  button->color(StandardButtonFace);
  button->callback(ButtonCallback, reinterpret_cast<void*>(static_cast<std::intptr_t>(index)));
  return button;
}

Fl_Widget* FormWindow::CreateTextDisplay(ControlState& control, const ControlPlace& place) {
  // Selectable and scrollable, not editable: a text display over a buffer of our own.
  const ControlDesign& design = *control.design;
  const int x = place.x, y = place.y, w = place.w, h = place.h;
  ScrolledText* scrolled =
      design.verticalScrollBar
          ? new ScrolledText(x, y, w, h, PicturePixels(ScrollBarPx, twipsPerPixelX_))
          : nullptr;
  Fl_Text_Display* display =
      scrolled != nullptr ? &scrolled->Display() : new Fl_Text_Display(x, y, w, h);
  control.buffer = new Fl_Text_Buffer();
  control.text = std::string(design.text);
  control.buffer->text(ToFltkLines(design.text).c_str());
  display->buffer(control.buffer);
  ApplyTextLook(*display, design, place.font);
  display->textsize(
      design.verticalScrollBar
          ? place.fontPx
          : FittingTextPixels(ToFltkLines(design.text), place.font, place.fontPx, w, h));
  if (scrolled == nullptr) display->scrollbar_width(0);
  display->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
  if (scrolled != nullptr) return scrolled;
  return display;
}

Fl_Widget* FormWindow::CreateInput(ControlState& control, const ControlPlace& place) {
  const ControlDesign& design = *control.design;
  const int x = place.x, y = place.y, w = place.w, h = place.h;
  Fl_Input* input =
      design.multiLine ? new Fl_Multiline_Input(x, y, w, h) : new Fl_Input(x, y, w, h);
  input->value(ToFltkLines(design.text).c_str());
  ApplyTextLook(*input, design, place.font);
  input->textsize(place.fontPx);
  if (design.locked) input->readonly(1);
  return input;
}

}  // namespace orv::fltk
