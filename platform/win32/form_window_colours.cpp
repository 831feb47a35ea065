// A form window's designed colours: the brushes of the window and its controls, the window's
// and the frames' backgrounds, and each control's text and background colours as it asks for
// them (WM_CTLCOLOR*).
#include "platform/win32/form_window.h"

namespace orv::win32 {
namespace {

using forms::ControlDesign;
using forms::ControlKind;
using forms::DefaultColor;

// The frames' own button procedure, saved when the first frame is subclassed.
WNDPROC buttonProcedure = nullptr;

}  // namespace

// A designed colour as GDI takes it: system colours (0x8000000n) are the system's colour n.
COLORREF FormWindow::Resolve(Colorref colour) {
  if (IsSystemColor(colour)) return GetSysColor(static_cast<int>(colour & 0xFFu));
  return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

HBRUSH FormWindow::BrushFor(Colorref colour) {
  return colour == DefaultColor ? nullptr : CreateSolidBrush(Resolve(colour));
}

HBRUSH FormWindow::ContainerBrush(int index) const {
  const int container = controls_[static_cast<std::size_t>(index)].container;
  HBRUSH brush =
      container < 0 ? backBrush_ : controls_[static_cast<std::size_t>(container)].backBrush;
  return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

LRESULT FormWindow::EraseBackground(HDC dc) {
  RECT client;
  GetClientRect(window_, &client);
  FillRect(dc, &client, backBrush_ != nullptr ? backBrush_ : GetSysColorBrush(COLOR_BTNFACE));
  return 1;
}

LRESULT FormWindow::ControlColour(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int index = IndexOf(reinterpret_cast<HWND>(lParam));
  if (index < 0) return DefWindowProcW(window_, msg, wParam, lParam);
  const ControlState& control = controls_[static_cast<std::size_t>(index)];
  const ControlDesign& design = *control.design;
  HDC dc = reinterpret_cast<HDC>(wParam);
  const LRESULT standard = DefWindowProcW(window_, msg, wParam, lParam);

  if (design.kind == ControlKind::TextBox) {
    // A locked box asks as a static control would; it keeps the window colours all the same.
    SetTextColor(
        dc, design.foreColor == DefaultColor ? GetSysColor(COLOR_WINDOWTEXT)
                                             : Resolve(design.foreColor));
    SetBkColor(
        dc,
        design.backColor == DefaultColor ? GetSysColor(COLOR_WINDOW) : Resolve(design.backColor));
    return reinterpret_cast<LRESULT>(
        control.backBrush != nullptr ? control.backBrush : GetSysColorBrush(COLOR_WINDOW));
  }
  if (design.foreColor != DefaultColor) SetTextColor(dc, Resolve(design.foreColor));
  if (design.transparent) {
    SetBkMode(dc, TRANSPARENT);
    return reinterpret_cast<LRESULT>(ContainerBrush(index));
  }
  if (control.backBrush != nullptr) {
    SetBkColor(dc, Resolve(design.backColor));
    return reinterpret_cast<LRESULT>(control.backBrush);
  }
  return standard;
}

// A group box paints only its edge and caption; its inside gets the frame's background here.
void FormWindow::SubclassFrame(HWND frame) {
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameProcedure)));
  if (buttonProcedure == nullptr) buttonProcedure = previous;
}

LRESULT CALLBACK FormWindow::FrameProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_ERASEBKGND) {
    FormWindow* form = FromHandle(GetParent(window));
    const int index = form != nullptr ? form->IndexOf(window) : -1;
    if (index >= 0) {
      HBRUSH brush = form->controls_[static_cast<std::size_t>(index)].backBrush;
      RECT client;
      GetClientRect(window, &client);
      FillRect(
          reinterpret_cast<HDC>(wParam), &client,
          brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
  }
  return CallWindowProcW(buttonProcedure, window, msg, wParam, lParam);
}

}  // namespace orv::win32
