#include "platform/windows_api.h"

#include "platform/platform.h"

namespace orv {

Hdc GetDC(Hwnd window) { return CurrentDesktop().GetDC(window); }
int ReleaseDC(Hwnd window, Hdc dc) { return CurrentDesktop().ReleaseDC(window, dc); }
Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) {
  return CurrentDesktop().GetPixel(dc, x, y);
}
int GetCursorPos(ScreenPoint* point) { return CurrentDesktop().GetCursorPos(point); }
int SetCursorPos(std::int32_t x, std::int32_t y) { return CurrentDesktop().SetCursorPos(x, y); }
void mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo) {
  CurrentDesktop().mouse_event(flags, dx, dy, data, extraInfo);
}
void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  CurrentDesktop().keybd_event(vk, scan, flags, extraInfo);
}
std::int16_t GetAsyncKeyState(int vk) { return CurrentDesktop().GetAsyncKeyState(vk); }
void Sleep(std::int32_t milliseconds) {
  CurrentDesktop().Sleep(milliseconds < 0 ? 0u : static_cast<std::uint32_t>(milliseconds));
}
std::uint32_t GetTickCount() { return CurrentDesktop().GetTickCount(); }
int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return CurrentDesktop().RegisterHotKey(window, id, modifiers, vk);
}
int UnregisterHotKey(Hwnd window, int id) { return CurrentDesktop().UnregisterHotKey(window, id); }
int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return CurrentDesktop().WatchHotKey(window, id, modifiers, vk);
}
int UnwatchHotKey(Hwnd window, int id) { return CurrentDesktop().UnwatchHotKey(window, id); }
Long SetWindowLongA(Hwnd window, int index, Long value) {
  return CurrentDesktop().SetWindowLongA(window, index, value);
}
Long CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return CurrentDesktop().CallWindowProcA(procedure, window, msg, wParam, lParam);
}
int SetWindowPos(
    Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags) {
  return CurrentDesktop().SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}
Hwnd WindowFromPoint(ScreenPoint point) { return CurrentDesktop().WindowFromPoint(point); }
Hwnd GetAncestor(Hwnd window, std::uint32_t flags) {
  return CurrentDesktop().GetAncestor(window, flags);
}
int IsWindow(Hwnd window) { return CurrentDesktop().IsWindow(window); }
std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) {
  return CurrentDesktop().GetWindowThreadProcessId(window, processId);
}
std::uint32_t GetCurrentProcessId() { return CurrentDesktop().GetCurrentProcessId(); }
int ClaimInstance(std::string_view name) { return CurrentDesktop().ClaimInstance(name); }
void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) {
  CurrentDesktop().CaptureScreen(dc, rect, out);
}
PixelRect ScreenRect() { return CurrentDesktop().ScreenRect(); }
Long AddressOf(WndProc procedure) { return CurrentDesktop().AddressOf(procedure); }

}  // namespace orv
