#include "platform/fltk/scrolled_text.h"

namespace orv::fltk {

// The display tells its bar where it stands each time it is drawn: after a scroll of its own
// (the wheel, the keys, a selection dragged past its edge) as after a change of its text.
class ScrolledText::TextDisplay : public Fl_Text_Display {
 public:
  TextDisplay(int x, int y, int w, int h, ScrolledText& owner)
      : Fl_Text_Display(x, y, w, h), owner_(owner) {}
  int TopLine() const { return mTopLineNum; }
  int LinesShown() const { return mNVisibleLines; }
  int LinesInAll() const { return mNBufferLines + 1; }  // lines are counted from 1

 protected:
  void draw() override {
    Fl_Text_Display::draw();
    owner_.FollowDisplay();
  }

 private:
  ScrolledText& owner_;
};

ScrolledText::ScrolledText(int x, int y, int w, int h, int barPx) : Fl_Group(x, y, w, h) {
  display_ = new TextDisplay(x, y, w - barPx, h, *this);
  display_->scrollbar_width(0);  // the bar beside it stands for its own
  bar_ = new Fl_Scrollbar(x + w - barPx, y, barPx, h);
  bar_->type(FL_VERTICAL);
  bar_->callback(BarMoved, this);
  bar_->clear_visible_focus();
  end();
  resizable(display_);
  FollowDisplay();
}

Fl_Text_Display& ScrolledText::Display() { return *display_; }

int ScrolledText::handle(int event) {
  if (event == FL_KEYBOARD || event == FL_SHORTCUT) return 0;
  return Fl_Group::handle(event);
}

void ScrolledText::FollowDisplay() {
  const int shown = display_->LinesShown();
  const int all = display_->LinesInAll();
  if (all <= shown) {
    bar_->value(1, 1, 1, 1);
    if (bar_->active()) bar_->deactivate();
  } else {
    bar_->value(display_->TopLine(), shown, 1, all);
    if (!bar_->active()) bar_->activate();
  }
  bar_->redraw();
}

void ScrolledText::BarMoved(Fl_Widget* bar, void* data) {
  auto* self = static_cast<ScrolledText*>(data);
  self->display_->scroll(static_cast<Fl_Scrollbar*>(bar)->value(), 0);
}

}  // namespace orv::fltk
