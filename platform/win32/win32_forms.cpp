// The forms runtime's windows: creation from a design, showing, state, place, focus and the
// controls' texts and visibility.
#include <vector>

#include "platform/win32/form_window.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_form_host.h"

namespace orv::win32 {

FormWindow* Win32FormHost::FindForm(HWND window) const {
  const auto form = forms_.find(window);
  return form == forms_.end() ? nullptr : form->second;
}

void Win32FormHost::FormDestroyed(HWND window) {
  const auto form = forms_.find(window);
  if (form == forms_.end()) return;
  delete form->second;
  forms_.erase(form);
}

Hwnd Win32FormHost::CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) {
  FormWindow* form =
      FormWindow::Create(design, events, desktop_.TwipsPerPixelX(), desktop_.TwipsPerPixelY());
  if (form == nullptr) return 0;
  forms_[form->Handle()] = form;
  return FromHwnd(form->Handle());
}

void Win32FormHost::DestroyFormWindow(Hwnd window) {
  HWND handle = ToHwnd(window);
  if (FindForm(handle) == nullptr) return;
  DestroyWindow(handle);
  FormDestroyed(handle);
}

void Win32FormHost::ShowFormWindow(Hwnd window, bool visible) {
  // Showing activates the window, which puts the focus on its first tab stop (or where it was).
  ShowWindow(ToHwnd(window), visible ? SW_SHOW : SW_HIDE);
}

bool Win32FormHost::IsFormWindowVisible(Hwnd window) {
  return IsWindowVisible(ToHwnd(window)) != FALSE;
}

void Win32FormHost::SetFormWindowState(Hwnd window, forms::WindowState state) {
  HWND handle = ToHwnd(window);
  if (state == forms::WindowState::Minimized) {
    ShowWindow(handle, SW_MINIMIZE);  // with or without a minimise button
  } else if (IsIconic(handle) || IsZoomed(handle)) {
    ShowWindow(handle, SW_RESTORE);
  }
}

forms::WindowState Win32FormHost::GetFormWindowState(Hwnd window) {
  return IsIconic(ToHwnd(window)) ? forms::WindowState::Minimized : forms::WindowState::Normal;
}

PixelRect Win32FormHost::GetWindowRectPx(Hwnd window) {
  RECT rect{};
  GetWindowRect(ToHwnd(window), &rect);
  return PixelRect{rect.left, rect.top, rect.right, rect.bottom};
}

void Win32FormHost::MoveWindowPx(Hwnd window, const PixelRect& outer) {
  MoveWindow(ToHwnd(window), outer.left, outer.top, outer.Width(), outer.Height(), TRUE);
}

void Win32FormHost::FocusWindow(Hwnd window) {
  HWND handle = ToHwnd(window);
  SetForegroundWindow(handle);
  SetFocus(handle);  // the window hands the focus on to its control
}

void Win32FormHost::FocusControl(Hwnd window, int controlId) {
  if (FormWindow* form = FindForm(ToHwnd(window))) form->FocusControl(controlId);
}

std::string Win32FormHost::GetControlText(Hwnd window, int controlId) {
  FormWindow* form = FindForm(ToHwnd(window));
  HWND control = form != nullptr ? form->ControlHandle(controlId) : nullptr;
  if (control == nullptr) return {};
  std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  const int length = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
  return Narrow(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

void Win32FormHost::SetControlText(Hwnd window, int controlId, std::string_view utf8) {
  FormWindow* form = FindForm(ToHwnd(window));
  HWND control = form != nullptr ? form->ControlHandle(controlId) : nullptr;
  if (control == nullptr) return;
  SetWindowTextW(control, Widen(utf8).c_str());
  form->ControlTextChanged(controlId);
}

void Win32FormHost::SetControlVisible(Hwnd window, int controlId, bool visible) {
  if (FormWindow* form = FindForm(ToHwnd(window))) form->SetControlVisible(controlId, visible);
}

}  // namespace orv::win32
