// A form window's controls: each a child window of the form of the classic class its kind
// takes, placed where its frames put it, stacked so that frames lie behind what they hold,
// shown only while every frame around it is, and the focus among them by the tab order.
#include "platform/win32/form_window.h"

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

#include "platform/design_geometry.h"
#include "platform/tab_order.h"
#include "platform/win32/wide_text.h"

namespace orv::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlKind;

struct ControlClass {
  const wchar_t* className;
  DWORD style;
  DWORD exStyle;
};

ControlClass ClassOf(const ControlDesign& control) {
  switch (control.kind) {
    case ControlKind::TextBox: {
      DWORD style = ES_LEFT;
      style |= control.multiLine ? (ES_MULTILINE | ES_AUTOVSCROLL) : ES_AUTOHSCROLL;
      if (control.locked) style |= ES_READONLY;
      if (control.verticalScrollBar) style |= WS_VSCROLL;
      return {L"EDIT", style, control.border ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u};
    }
    case ControlKind::Label: {
      const DWORD alignment = control.centred    ? SS_CENTER
                              : control.wordWrap ? SS_LEFT
                                                 : SS_LEFTNOWORDWRAP;
      return {L"STATIC", alignment, 0};
    }
    case ControlKind::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
    case ControlKind::Picture: return {L"STATIC", SS_BITMAP, 0};
    case ControlKind::Button: return {L"BUTTON", BS_PUSHBUTTON, 0};
  }
  return {L"STATIC", SS_LEFT, 0};
}

}  // namespace

// First every control's frame and own visibility, so that each window is made shown or hidden
// as all its frames are; then each control's window with its brush, font and picture.
void FormWindow::CreateControls(float twipsPerPixelX, float twipsPerPixelY) {
  const auto& designs = design_.controls;
  controls_.resize(designs.size());
  for (std::size_t i = 0; i < designs.size(); ++i) {
    controls_[i].design = &designs[i];
    controls_[i].container = forms::FindContainer(design_, designs[i]);
    controls_[i].ownVisible = designs[i].visible;
  }
  for (std::size_t i = 0; i < designs.size(); ++i) {
    const ControlDesign& design = designs[i];
    ControlState& control = controls_[i];
    control.window = CreateControlWindow(i, twipsPerPixelX, twipsPerPixelY);
    if (control.window == nullptr) continue;
    control.backBrush = BrushFor(design.backColor);
    SetDesignFont(control, twipsPerPixelY);
    if (design.kind == ControlKind::Picture && !design.picture.empty())
      SetPicture(control, twipsPerPixelX, twipsPerPixelY);
    if (design.kind == ControlKind::Frame) SubclassFrame(control.window);
  }
}

HWND FormWindow::CreateControlWindow(
    std::size_t index, float twipsPerPixelX, float twipsPerPixelY) {
  const ControlDesign& design = design_.controls[index];
  const ControlClass kind = ClassOf(design);
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
  if (design.tabIndex >= 0) style |= WS_TABSTOP;
  if (EffectivelyVisible(static_cast<int>(index))) style |= WS_VISIBLE;
  // Every control is a child of the window itself, placed where its frames would put it.
  const PixelRect at = forms::ControlRectPx(design_, index, twipsPerPixelX, twipsPerPixelY);
  const std::wstring text =
      design.kind == ControlKind::Picture ? std::wstring() : Widen(design.text);
  return CreateWindowExW(
      kind.exStyle, kind.className, text.c_str(), style, at.left, at.top, at.Width(), at.Height(),
      window_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(FirstControlId + index)),
      ProgramInstance(), nullptr);
}

// Z-order, top first: the deepest controls (those inside frames inside frames) above the frames
// that hold them, each frame above the plain controls beside it, and among equals the one
// designed later on top. So a frame lies behind what it contains and, clipping its siblings,
// never paints over it. Tab order does not follow the z-order: it walks tabIndex.
void FormWindow::ArrangeZOrder() {
  std::vector<int> order(controls_.size());
  std::iota(order.begin(), order.end(), 0);
  auto depth = [&](int index) {
    int levels = 0;
    for (int c = controls_[static_cast<std::size_t>(index)].container; c >= 0;
         c = controls_[static_cast<std::size_t>(c)].container)
      ++levels;
    return levels;
  };
  auto rank = [&](int index) {
    const bool frame =
        controls_[static_cast<std::size_t>(index)].design->kind == ControlKind::Frame;
    return std::make_tuple(-depth(index), frame ? 0 : 1, -index);
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return rank(a) < rank(b); });
  HWND after = HWND_TOP;
  for (int index : order) {
    HWND control = controls_[static_cast<std::size_t>(index)].window;
    if (control == nullptr) continue;
    SetWindowPos(control, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    after = control;
  }
}

HWND FormWindow::ControlHandle(int controlId) const {
  if (controlId < 0 || static_cast<std::size_t>(controlId) >= controls_.size()) return nullptr;
  return controls_[static_cast<std::size_t>(controlId)].window;
}

int FormWindow::IndexOf(HWND control) const {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i].window == control) return static_cast<int>(i);
  }
  return -1;
}

bool FormWindow::EffectivelyVisible(int index) const {
  for (int c = index; c >= 0; c = controls_[static_cast<std::size_t>(c)].container) {
    if (!controls_[static_cast<std::size_t>(c)].ownVisible) return false;
  }
  return true;
}

void FormWindow::ApplyVisibility() {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    HWND control = controls_[i].window;
    if (control == nullptr) continue;
    const bool shown = (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
    const bool wanted = EffectivelyVisible(static_cast<int>(i));
    if (shown != wanted) ShowWindow(control, wanted ? SW_SHOWNA : SW_HIDE);
  }
}

void FormWindow::SetControlVisible(int controlId, bool visible) {
  if (ControlHandle(controlId) == nullptr) return;
  controls_[static_cast<std::size_t>(controlId)].ownVisible = visible;
  ApplyVisibility();  // a frame takes what it contains along
}

bool FormWindow::CanTakeFocus(std::size_t index) const {
  const ControlState& control = controls_[index];
  return control.window != nullptr && EffectivelyVisible(static_cast<int>(index)) &&
         IsWindowEnabled(control.window);
}

bool FormWindow::MoveFocusByTab(HWND focus, bool backwards) {
  const int from = IndexOf(focus);
  if (from < 0) return false;
  const int to = forms::TabStop(
      design_, [this](std::size_t index) { return CanTakeFocus(index); }, from,
      backwards ? forms::TabMove::Previous : forms::TabMove::Next);
  if (to == forms::NoControl) return false;
  const ControlState& target = controls_[static_cast<std::size_t>(to)];
  // Tabbing into a box the user types in selects its text, so typing replaces it; a locked
  // text (a notice, a page of the guide) is left unselected.
  if (target.design->kind == ControlKind::TextBox && !target.design->locked)
    SendMessageW(target.window, EM_SETSEL, 0, -1);
  SetFocus(target.window);
  lastFocus_ = target.window;
  return true;
}

void FormWindow::FocusControl(int controlId) {
  HWND control = ControlHandle(controlId);
  if (control == nullptr) return;
  lastFocus_ = control;
  SetFocus(control);
}

HWND FormWindow::FirstFocusStop() const {
  const int first = forms::TabStop(
      design_, [this](std::size_t index) { return CanTakeFocus(index); }, forms::NoControl,
      forms::TabMove::First);
  return first == forms::NoControl ? nullptr : controls_[static_cast<std::size_t>(first)].window;
}

void FormWindow::RestoreFocus() {
  HWND target = lastFocus_;
  if (target == nullptr || !IsWindow(target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target))
    target = FirstFocusStop();
  if (target != nullptr) SetFocus(target);
}

}  // namespace orv::win32
