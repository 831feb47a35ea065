#include "platform/windows_api.h"

namespace orv {

Hdc GetDC(Hwnd window) { return CurrentBackend().GetDC(window); }
int ReleaseDC(Hwnd window, Hdc dc) { return CurrentBackend().ReleaseDC(window, dc); }
Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) { return CurrentBackend().GetPixel(dc, x, y); }
int GetCursorPos(ScreenPoint* point) { return CurrentBackend().GetCursorPos(point); }
int SetCursorPos(std::int32_t x, std::int32_t y) { return CurrentBackend().SetCursorPos(x, y); }
void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                 std::uint32_t extraInfo) {
  CurrentBackend().mouse_event(flags, dx, dy, data, extraInfo);
}
void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  CurrentBackend().keybd_event(vk, scan, flags, extraInfo);
}
std::int16_t GetAsyncKeyState(int vk) { return CurrentBackend().GetAsyncKeyState(vk); }
std::uint32_t GetTickCount() { return CurrentBackend().GetTickCount(); }

void Sleep(std::int32_t milliseconds) {
  CurrentBackend().Sleep(milliseconds < 0 ? 0u : static_cast<std::uint32_t>(milliseconds));
}
int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return CurrentBackend().RegisterHotKey(window, id, modifiers, vk);
}
int UnregisterHotKey(Hwnd window, int id) { return CurrentBackend().UnregisterHotKey(window, id); }
Long SetWindowLongA(Hwnd window, int index, Long value) {
  return CurrentBackend().SetWindowLongA(window, index, value);
}
Long CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  return CurrentBackend().CallWindowProcA(procedure, window, msg, wParam, lParam);
}
int SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                 std::int32_t cy, std::uint32_t flags) {
  return CurrentBackend().SetWindowPos(window, insertAfter, x, y, cx, cy, flags);
}
void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) {
  CurrentBackend().CaptureScreen(dc, rect, out);
}
Long AddressOf(WndProc procedure) { return CurrentBackend().AddressOf(procedure); }

}  // namespace orv
