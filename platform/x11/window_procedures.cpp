/*
 * Gives each procedure a stable number and routes messages by it. AddressOf fills two maps that
 * mirror each other, SetWindowLongA records a window's replacement, and Send looks that record up
 * and calls through CallWindowProcA. A replacement can pass on a message by giving CallWindowProcA
 * the value SetWindowLongA returned.
 */
#include "platform/x11/window_procedures.h"

namespace orv::x11 {

Long WindowProcedures::AddressOf(WndProc procedure) {
  if (auto it = values_.find(procedure); it != values_.end()) return it->second;
  // No entry is ever removed, so the map's size yields an unused value: the first procedure gets
  // 0x00420000, the second 0x00420010.
  const Long value = FirstProcedure + static_cast<Long>(procedures_.size()) * ProcedureStep;
  procedures_.emplace(value, procedure);
  values_.emplace(procedure, value);
  return value;
}

Long WindowProcedures::CurrentProcedure(Hwnd window) const {
  auto it = replaced_.find(window);
  return it == replaced_.end() ? RuntimeProcedure : it->second;
}

Long WindowProcedures::SetWindowLongA(Hwnd window, int index, Long value) {
  if (window == 0 || index != GWL_WNDPROC) return 0;
  const Long previous = CurrentProcedure(window);
  if (value == RuntimeProcedure) {
    replaced_.erase(window);
  } else {
    replaced_[window] = value;
  }
  return previous;
}

Long WindowProcedures::CallWindowProcA(
    Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  if (procedure == RuntimeProcedure)
    return directory_.DefaultWindowProc(window, msg, wParam, lParam);
  auto it = procedures_.find(procedure);
  if (it == procedures_.end()) return 0;
  return it->second(window, msg, wParam, lParam);
}

Long WindowProcedures::Send(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return CallWindowProcA(CurrentProcedure(window), window, msg, wParam, lParam);
}

}  // namespace orv::x11
