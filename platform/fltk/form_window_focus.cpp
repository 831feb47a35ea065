// The keyboard in a window: which control has the focus, Tab and Shift+Tab along the designed
// tab order, and the focus given back to the control that had it when the window gets the
// keyboard again.
#include "platform/fltk/form_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Input.H>

#include "platform/tab_order.h"

namespace orv::fltk {
namespace {

using forms::ControlKind;

bool IsArrow(int key) {
  return key == FL_Left || key == FL_Right || key == FL_Up || key == FL_Down;
}

}  // namespace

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

}  // namespace orv::fltk
