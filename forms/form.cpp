/*
 * Each form pairs a fixed design with a window that the form host creates on demand, and hwnd_
 * being nonzero is what counts as loaded. Most accessors go through hWnd(), so using a form after
 * its unload creates the window again and reruns Form_Load. Controls hold only their form and an
 * id, and look the window up at every call. Load and Unload keep loadedForms in step, and the
 * unload that brings it to zero ends the program.
 */
#include "forms/form.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "forms/runtime.h"
#include "forms/timer.h"
#include "platform/design_geometry.h"
#include "platform/platform.h"

namespace orv::forms {
namespace {
// The program ends when an unload leaves none.
int loadedForms = 0;
}  // namespace

// --- Control ---------------------------------------------------------------------------

std::string Control::Text() const { return CurrentFormHost().GetControlText(form_->hWnd(), id_); }
void Control::SetText(std::string_view utf8) {
  CurrentFormHost().SetControlText(form_->hWnd(), id_, utf8);
}
void Control::SetCaption(std::string_view utf8) { SetText(utf8); }
void Control::SetVisible(bool visible) {
  CurrentFormHost().SetControlVisible(form_->hWnd(), id_, visible);
}
void Control::SetFocus() { CurrentFormHost().FocusControl(form_->hWnd(), id_); }
// The id doubles as the control's position in the design's list, which is how FindControl's result
// can be used here directly.
const ControlDesign& Control::Design() const {
  return form_->Design().controls[static_cast<std::size_t>(id_)];
}
bool Control::Is(std::string_view name, std::int16_t index) const {
  return Design().name == name && Design().index == index;
}

// --- Form ------------------------------------------------------------------------------

Form::Form(const FormDesign& design) : design_(design) {}

// Form_Unload is not run here: the derived part is already destroyed, so a virtual call would
// reach only the base version. Nor does this path end the program when the count reaches zero.
Form::~Form() {
  if (hwnd_ != 0) {
    for (Timer* timer : timers_) timer->OwnerUnloaded();
    CurrentFormHost().DestroyFormWindow(hwnd_);
    hwnd_ = 0;
    --loadedForms;
  }
}

void Form::Load() {
  if (hwnd_ != 0) return;
  // The handle is stored before Form_Load runs, so a handler that calls Ctl or hWnd finds the form
  // loaded instead of creating a second window.
  hwnd_ = CurrentFormHost().CreateFormWindow(design_, this);
  ++loadedForms;
  Form_Load();
}

void Form::Show() {
  Load();
  CurrentFormHost().ShowFormWindow(hwnd_, true);
}

void Form::Hide() {
  if (hwnd_ != 0) CurrentFormHost().ShowFormWindow(hwnd_, false);
}

// Reads hwnd_ directly, so that asking about an unloaded form does not load it.
bool Form::Visible() { return hwnd_ != 0 && CurrentFormHost().IsFormWindowVisible(hwnd_); }

void Form::SetFocus() { CurrentFormHost().FocusWindow(hWnd()); }

void Form::Unload() {
  if (hwnd_ == 0) return;
  int cancel = 0;
  Form_Unload(cancel);
  // A nonzero cancel keeps the window. The second test covers a handler that unloaded this form
  // itself, which would otherwise be counted down twice.
  if (cancel != 0 || hwnd_ == 0) return;
  for (Timer* timer : timers_) timer->OwnerUnloaded();
  const Hwnd window = hwnd_;
  // Cleared before the window is destroyed, so an event arriving meanwhile sees an unloaded form:
  // OnHotKey ignores it and a nested Unload returns at once.
  hwnd_ = 0;
  --loadedForms;
  CurrentFormHost().DestroyFormWindow(window);
  if (loadedForms == 0) End();
}

Hwnd Form::hWnd() {
  Load();
  return hwnd_;
}

float Form::Left() {
  return static_cast<float>(CurrentFormHost().GetWindowRectPx(hWnd()).left) * TwipsPerPixelX();
}
float Form::Top() {
  return static_cast<float>(CurrentFormHost().GetWindowRectPx(hWnd()).top) * TwipsPerPixelY();
}
float Form::Width() {
  return static_cast<float>(CurrentFormHost().GetWindowRectPx(hWnd()).Width()) * TwipsPerPixelX();
}
float Form::Height() {
  return static_cast<float>(CurrentFormHost().GetWindowRectPx(hWnd()).Height()) * TwipsPerPixelY();
}

void Form::Move(float leftTw, float topTw, float widthTw, float heightTw) {
  const float x = TwipsPerPixelX(), y = TwipsPerPixelY();
  // Position and size are converted separately and then added: at 15 twips a pixel, left 1500 and
  // width 3000 give 100 and 300 as the edges.
  const std::int32_t left = TwipsToPixels(leftTw, x);
  const std::int32_t top = TwipsToPixels(topTw, y);
  CurrentFormHost().MoveWindowPx(
      hWnd(),
      PixelRect{left, top, left + TwipsToPixels(widthTw, x), top + TwipsToPixels(heightTw, y)});
}

forms::WindowState Form::WindowState() { return CurrentFormHost().GetFormWindowState(hWnd()); }
void Form::SetWindowState(forms::WindowState state) {
  CurrentFormHost().SetFormWindowState(hWnd(), state);
}

int Form::FindControl(std::string_view name, std::int16_t index) const {
  const int found = forms::FindControl(design_, name, index);
  if (found != NoControl) return found;
  // An unknown name throws here, so Ctl never returns a control with an unusable id.
  throw std::out_of_range(
      "window " + std::string(design_.name) + " has no control " + std::string(name) +
      (index == NoIndex ? "" : "(" + std::to_string(index) + ")"));
}

Control Form::Ctl(std::string_view name, std::int16_t index) {
  Load();
  return Control(*this, FindControl(name, index));
}

void Form::OnControlClick(int controlId) {
  // Ids outside the design's list are dropped, since Design() indexes that list without a check.
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= design_.controls.size()) return;
  ControlClick(Control(*this, controlId));
}

void Form::OnCloseRequest() { Unload(); }

void Form::OnHotKey(int id) {
  if (hwnd_ != 0) HotKey(id);
}

}  // namespace orv::forms
