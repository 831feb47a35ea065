#include "platform/fltk/form_widgets.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

namespace orv::fltk {
namespace {

// The caption's distance from the frame's left edge, and the gap around it in the edge line.
constexpr int CaptionInsetPx = 8;
constexpr int CaptionGapPx = 2;
constexpr Fl_Color EdgeShadowColor = 0x80808000;
constexpr Fl_Color EdgeLightColor = FL_WHITE;

}  // namespace

FrameGroup::FrameGroup(
    int x, int y, int w, int h, std::string_view caption, Fl_Color captionColor,
    Fl_Color background, Fl_Font font, int fontPx)
    : Fl_Group(x, y, w, h),
      caption_(caption),
      captionColor_(captionColor),
      font_(font),
      fontPx_(fontPx) {
  box(FL_FLAT_BOX);
  color(background);
  end();
}

void FrameGroup::SetCaption(std::string_view caption) {
  caption_ = caption;
  redraw();
}

int FrameGroup::handle(int event) {
  // Tab and the arrows would walk FLTK's child order; the window walks the tab order instead.
  if (event == FL_KEYBOARD || event == FL_SHORTCUT) return 0;
  return Fl_Group::handle(event);
}

void FrameGroup::draw() {
  // When only some of what it holds changed (a box typed in, the focus moved), only they are
  // drawn again: painting the background would cover the others, which are not drawn again.
  if ((damage() & ~FL_DAMAGE_CHILD) == 0) {
    draw_children();
    return;
  }
  // The band above the edge is the caption's only: a control above the frame that reaches into
  // it (the main window's long notice does) keeps its text there.
  fl_font(font_, fontPx_);
  const int edgeTop = y() + fl_height() / 2;
  const int edgeHeight = h() - (edgeTop - y());
  fl_color(color());
  fl_rectf(x(), edgeTop, w(), edgeHeight);
  fl_color(EdgeShadowColor);
  fl_rect(x(), edgeTop, w() - 1, edgeHeight - 1);
  fl_color(EdgeLightColor);
  fl_rect(x() + 1, edgeTop + 1, w() - 1, edgeHeight - 1);
  if (!caption_.empty()) {
    const int textWidth = static_cast<int>(fl_width(caption_.c_str()));
    fl_color(color());
    fl_rectf(x() + CaptionInsetPx - CaptionGapPx, y(), textWidth + 2 * CaptionGapPx, fl_height());
    fl_color(captionColor_);
    fl_draw(caption_.c_str(), x() + CaptionInsetPx, y() + fl_height() - fl_descent());
  }
  draw_children();
}

LabelBox::LabelBox(
    int x, int y, int w, int h, std::string_view text, bool centred, bool wordWrap, Fl_Font font,
    int fontPx)
    : Fl_Box(x, y, w, h),
      text_(text),
      centred_(centred),
      wordWrap_(wordWrap),
      font_(font),
      standardPx_(fontPx),
      fontPx_(fontPx) {
  box(FL_FLAT_BOX);
  FitFont();
}

void LabelBox::SetText(std::string_view text) {
  text_ = text;
  FitFont();
  // Without a box of its own, what lies under the old text is drawn again first.
  if (box() == FL_NO_BOX && parent() != nullptr) {
    parent()->redraw();
  } else {
    redraw();
  }
}

void LabelBox::LimitFontPx(int fontPx) {
  standardPx_ = std::min(standardPx_, fontPx);
  FitFont();
  redraw();
}

void LabelBox::FitFont() {
  // Measuring needs the display's fonts; without them the standard size stays.
  if (fl_display == nullptr) return;
  for (fontPx_ = standardPx_; fontPx_ > SmallestLabelFontPx; --fontPx_) {
    fl_font(font_, fontPx_);
    int width = wordWrap_ ? w() : 0, height = 0;
    fl_measure(text_.c_str(), width, height, 0);
    if (width <= w() && height <= h()) break;
  }
}

void LabelBox::draw() {
  draw_box();
  fl_font(font_, fontPx_);
  fl_color(labelcolor());
  Fl_Align align = FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_CLIP;
  align |= centred_ ? FL_ALIGN_CENTER : FL_ALIGN_LEFT;
  if (wordWrap_ || centred_) align |= FL_ALIGN_WRAP;
  fl_draw(text_.c_str(), x(), y(), w(), h(), align, nullptr, 0);
}

}  // namespace orv::fltk
