// One window of the forms runtime on FLTK: a double-buffered top-level window with the design's
// client size, background, caption and controls (labels, text boxes, frames with what they hold,
// pictures, buttons) at their designed pixel places. The close box and the buttons are handed to
// the actions given; the window decides nothing itself. Tab and Shift+Tab walk the designed tab
// order; Enter and Escape mean nothing to it.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_RGB_Image.H>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/design.h"
#include "platform/fltk/picture_decoding.h"
#include "platform/fltk/window_decorations.h"

class Fl_Text_Buffer;

namespace orv::fltk {

struct FormWindowActions {
  std::function<void()> closeBox;                  // the window manager's close (box, Alt+F4)
  std::function<void(int controlId)> buttonPress;  // a button was pressed
};

class FormWindow : public Fl_Double_Window {
 public:
  FormWindow(
      const forms::FormDesign& design, float twipsPerPixelX, float twipsPerPixelY,
      FormWindowActions actions);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  const forms::FormDesign& Design() const { return design_; }
  // The widget a control of the design became (checks look inside the window), or null.
  Fl_Widget* ControlWidget(int controlId) const {
    return controlId >= 0 && static_cast<std::size_t>(controlId) < controls_.size()
               ? controls_[static_cast<std::size_t>(controlId)].widget
               : nullptr;
  }
  std::string ControlText(int controlId) const;  // as set or typed; lines joined by CR LF
  void SetControlText(int controlId, std::string_view utf8);
  void SetControlVisible(int controlId, bool visible);
  void FocusControl(int controlId);
  // Back to the control that had the focus last, else the first in the tab order.
  void RestoreFocus();

  // The window manager's buttons the design asks for.
  WindowButtons Buttons() const;

  int handle(int event) override;
  // FLTK writes its own buttons hint when a window of fixed size changes size: ours goes back.
  void resize(int x, int y, int w, int h) override;

 private:
  struct ControlState {
    const forms::ControlDesign* design = nullptr;
    Fl_Widget* widget = nullptr;       // owned by the window's widget tree
    Fl_Text_Buffer* buffer = nullptr;  // a multi-line text box's text; owned here
    std::string text;                  // a multi-line text box's text as set, CR LF kept
    std::unique_ptr<DecodedPicture> pictureBits;
    std::unique_ptr<Fl_RGB_Image> picture;
    int container = -1;  // the containing frame's index, -1 for the window
  };

  // Where a control's widget goes and how its text looks: its box in pixels within its parent,
  // the colour behind it (its frame's or the window's) and its font.
  struct ControlPlace {
    int x = 0, y = 0, w = 0, h = 0;
    Fl_Color background = 0;
    Fl_Font font = 0;
    int fontPx = 0;
  };

  void CreateControls(float twipsPerPixelX, float twipsPerPixelY);
  void MatchLabelFonts();
  // The widget of the control's kind, not yet added to any group.
  Fl_Widget* CreateControl(
      ControlState& control, int x, int y, int w, int h, Fl_Color background, int fontPx);
  Fl_Widget* CreateFrame(ControlState& control, const ControlPlace& place);
  Fl_Widget* CreateLabel(ControlState& control, const ControlPlace& place);
  Fl_Widget* CreatePicture(ControlState& control, const ControlPlace& place);
  Fl_Widget* CreateButton(ControlState& control, const ControlPlace& place);
  // A locked multi-line text box: a text display over a buffer of the control's own.
  Fl_Widget* CreateTextDisplay(ControlState& control, const ControlPlace& place);
  // Every other text box: a one-line or multi-line input, read-only when locked.
  Fl_Widget* CreateInput(ControlState& control, const ControlPlace& place);
  int FindContainer(const forms::ControlDesign& control) const;
  bool CanTakeFocus(std::size_t index) const;  // shown and active, with its containers
  // Tab and Shift+Tab from the focused widget: moves the focus where the tab order says.
  void MoveFocusByTab(Fl_Widget* focus, bool backwards);
  void Focus(int index);
  int IndexOf(const Fl_Widget* widget) const;
  static void CloseCallback(Fl_Widget* window, void* data);
  static void ButtonCallback(Fl_Widget* button, void* data);

  const forms::FormDesign& design_;
  FormWindowActions actions_;
  float twipsPerPixelX_, twipsPerPixelY_;
  std::vector<ControlState> controls_;
  int lastFocus_ = -1;
};

// CR LF line breaks as the single line feeds FLTK draws, and back.
std::string ToFltkLines(std::string_view text);
std::string ToWindowsLines(std::string_view text);

}  // namespace orv::fltk
