// The real desktop behind the platform seam: user32, gdi32 and kernel32 called with exactly
// the values the portable code passes, and the forms runtime's windows built from raw Win32
// controls (no framework, no common-controls library).
#pragma once

#include "platform/win32/windows_sdk.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/backend.h"

namespace orv::win32 {

class FormWindow;

// Handles are 32 bits on i686: the portable handle is the real one's value.
inline HWND ToHwnd(Hwnd window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }
inline Hwnd FromHwnd(HWND window) { return static_cast<Hwnd>(reinterpret_cast<std::uintptr_t>(window)); }
inline HDC ToHdc(Hdc dc) { return reinterpret_cast<HDC>(static_cast<std::uintptr_t>(dc)); }
inline Hdc FromHdc(HDC dc) { return static_cast<Hdc>(reinterpret_cast<std::uintptr_t>(dc)); }

class Win32Backend final : public Backend {
 public:
  Win32Backend();
  ~Win32Backend() override;
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;

  // clock
  void Sleep(std::uint32_t milliseconds) override;
  std::uint32_t GetTickCount() override;

  // screen
  Hdc GetDC(Hwnd window) override;
  int ReleaseDC(Hwnd window, Hdc dc) override;
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) override;
  void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) override;
  PixelRect ScreenRect() override;
  float TwipsPerPixelX() override;
  float TwipsPerPixelY() override;

  // input
  int GetCursorPos(ScreenPoint* point) override;
  int SetCursorPos(std::int32_t x, std::int32_t y) override;
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uint32_t extraInfo) override;
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) override;
  std::int16_t GetAsyncKeyState(int vk) override;

  // hot keys, window procedures, z-order
  int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnregisterHotKey(Hwnd window, int id) override;
  Long SetWindowLongA(Hwnd window, int index, Long value) override;
  Long CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) override;
  int SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                   std::int32_t cy, std::uint32_t flags) override;
  Long AddressOf(WndProc procedure) override;

  // windows of the forms runtime
  Hwnd CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) override;
  void DestroyFormWindow(Hwnd window) override;
  void ShowFormWindow(Hwnd window, bool visible) override;
  bool IsFormWindowVisible(Hwnd window) override;
  void SetFormWindowState(Hwnd window, int state) override;
  int GetFormWindowState(Hwnd window) override;
  PixelRect GetWindowRectPx(Hwnd window) override;
  void MoveWindowPx(Hwnd window, const PixelRect& outer) override;
  void FocusWindow(Hwnd window) override;
  void FocusControl(Hwnd window, int controlId) override;
  std::string GetControlText(Hwnd window, int controlId) override;
  void SetControlText(Hwnd window, int controlId, std::string_view utf8) override;
  void SetControlVisible(Hwnd window, int controlId, bool visible) override;

  // timers
  TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) override;
  void StopTimer(TimerId timer) override;

  // message boxes
  int MessageBox(Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) override;

  // message loop
  int DoEvents() override;
  int RunMessageLoop() override;
  [[noreturn]] void EndProgram() override;

  // The form window behind a handle of ours, or null (also used by the window procedure).
  FormWindow* FindForm(HWND window) const;
  void FormDestroyed(HWND window);

 private:
  // Screen capture target: a 32-bpp top-down DIB section kept between calls.
  struct CaptureBuffer {
    HDC memoryDc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    const std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
  };

  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void Dispatch(MSG& msg);
  bool EnsureCaptureBuffer(int width, int height);
  void ReleaseCaptureBuffer();
  void ReadDpi();

  HWND timerWindow_ = nullptr;
  std::map<UINT_PTR, TimerEvents*> timers_;
  UINT_PTR nextTimerId_ = 1;
  std::set<std::pair<HWND, HDC>> liveDcs_;
  std::map<HWND, FormWindow*> forms_;
  CaptureBuffer capture_;
  int dpiX_ = 0, dpiY_ = 0;
};

}  // namespace orv::win32
