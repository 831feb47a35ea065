// The FLTK widgets a design's controls become where FLTK's own do not look or behave as the
// designs want: a frame (a group box with its caption in the design's colour on its edge), and
// a label that draws its text as written (no '@' symbols, no '&' shortcuts), shrunk to fit.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>

#include <string>
#include <string_view>

namespace orv::fltk {

// A group box: the background, an etched edge that starts half a caption line down, and the
// caption over the edge near its left end. What it contains are its children. It hands every
// key on to the window, which walks the tab order itself.
class FrameGroup : public Fl_Group {
 public:
  FrameGroup(
      int x, int y, int w, int h, std::string_view caption, Fl_Color captionColor,
      Fl_Color background, Fl_Font font, int fontPx);
  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }
  int FontPx() const { return fontPx_; }
  int handle(int event) override;

 protected:
  void draw() override;

 private:
  std::string caption_;
  Fl_Color captionColor_;
  Fl_Font font_;
  int fontPx_;
};

// A static text: top-aligned, left or centred, wrapping or not. Its font shrinks from the
// standard size until the text fits the box, so that no caption is cut. A transparent one (no
// box) draws only its text, over whatever lies under it, a frame's edge included.
class LabelBox : public Fl_Box {
 public:
  LabelBox(
      int x, int y, int w, int h, std::string_view text, bool centred, bool wordWrap, Fl_Font font,
      int fontPx);
  void SetText(std::string_view text);
  const std::string& Text() const { return text_; }
  int FontPx() const { return fontPx_; }
  // No larger than this from now on, so that labels read as lines of one text.
  void LimitFontPx(int fontPx);

 protected:
  void draw() override;

 private:
  void FitFont();

  std::string text_;
  bool centred_;
  bool wordWrap_;
  Fl_Font font_;
  int standardPx_;
  int fontPx_;
};

// The smallest size a label shrinks to.
constexpr int SmallestLabelFontPx = 7;

}  // namespace orv::fltk
