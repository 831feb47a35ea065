// A multi-line text shown with a vertical scroll bar that is always there, as a Windows edit
// control with a vertical scroll bar has it: greyed out while the whole text fits, live once it
// does not. FLTK's text display shows its own bar only when the text is longer than the box, so
// the display here has none, and a bar beside it follows and moves it.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Scrollbar.H>
#include <FL/Fl_Text_Display.H>

namespace orv::fltk {

class ScrolledText : public Fl_Group {
 public:
  ScrolledText(int x, int y, int w, int h, int barPx);
  Fl_Text_Display& Display();
  // Keys go to the window, which walks the tab order itself.
  int handle(int event) override;

 private:
  class TextDisplay;
  void FollowDisplay();
  static void BarMoved(Fl_Widget* bar, void* data);

  TextDisplay* display_;
  Fl_Scrollbar* bar_;
};

}  // namespace orv::fltk
