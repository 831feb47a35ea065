// The real desktop: user32, gdi32 and kernel32 called with exactly the values the portable
// code passes.
//
// Implemented: every operation of Desktop, each one user32, gdi32 or kernel32 call (or a few):
//   GetPixel and a BitBlt into a DIB section for captures, EnumDisplayMonitors, SetCursorPos,
//   mouse_event, keybd_event, RegisterHotKey, a low-level keyboard hook for a watched hot key
//   (keyboard_watch.h), two window properties for the stop switch (hot_key_command.h),
//   SetWindowPos, the window queries, a named mutex for ClaimInstance.
// Not implemented: nothing is left out. A hot key's press is no operation here: Windows posts
//   WM_HOTKEY to the window, and the form host hands it to the window's form.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <cstdint>
#include <set>
#include <utility>

#include "platform/desktop.h"
#include "platform/win32/keyboard_watch.h"

namespace orv::win32 {

class Win32Desktop final : public Desktop {
 public:
  Win32Desktop() = default;
  ~Win32Desktop() override;
  Win32Desktop(const Win32Desktop&) = delete;
  Win32Desktop& operator=(const Win32Desktop&) = delete;

  // --- Desktop: clock
  void Sleep(std::uint32_t milliseconds) override;
  std::uint32_t GetTickCount() override;
  // --- Desktop: screen
  Hdc GetDC(Hwnd window) override;
  int ReleaseDC(Hwnd window, Hdc dc) override;
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) override;
  // A BitBlt of the rectangle into a 32-bpp DIB section, then a read of its bits.
  void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) override;
  // GetSystemMetrics(SM_CXSCREEN, SM_CYSCREEN).
  PixelRect ScreenRect() override;
  // EnumDisplayMonitors with GetMonitorInfoW's rcMonitor, the primary monitor first.
  std::vector<PixelRect> MonitorRects() override;
  float TwipsPerPixelX() override;
  float TwipsPerPixelY() override;
  // --- Desktop: input
  int GetCursorPos(ScreenPoint* point) override;
  int SetCursorPos(std::int32_t x, std::int32_t y) override;
  void mouse_event(
      std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
      std::uint32_t extraInfo) override;
  void keybd_event(
      std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) override;
  std::int16_t GetAsyncKeyState(int vk) override;
  // --- Desktop: hot keys, z-order
  int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnregisterHotKey(Hwnd window, int id) override;
  // A low-level keyboard hook that lets every key through.
  int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnwatchHotKey(Hwnd window, int id) override;
  int SetWindowPos(
      Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
      std::int32_t cy, std::uint32_t flags) override;
  // --- Desktop: windows of every program
  Hwnd WindowFromPoint(ScreenPoint point) override;
  Hwnd GetAncestor(Hwnd window, std::uint32_t flags) override;
  int IsWindow(Hwnd window) override;
  std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentProcessId() override;
  Hwnd GetForegroundWindow() override;
  Hwnd GetDesktopWindow() override;
  Hwnd GetShellWindow() override;
  int IsIconic(Hwnd window) override;
  // GetClientRect, its top-left corner through ClientToScreen.
  int GetClientRectOnScreen(Hwnd window, PixelRect* rect) override;
  // --- Desktop: the program itself
  // CreateMutexW, kept open; ERROR_ALREADY_EXISTS gives 0.
  int ClaimInstance(std::string_view name) override;
  // Two properties on the window, which the stop switch looks for (hot_key_command.h).
  int AcceptHotKeyCommand(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int RefuseHotKeyCommand(Hwnd window, int id) override;

  // Gives back every device context the program acquired and did not release (at its end).
  void ReleaseDeviceContexts();

 private:
  // Screen capture target: a 32-bpp top-down DIB section kept between calls.
  struct CaptureBuffer {
    HDC memoryDc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    const std::uint32_t* bits = nullptr;
    int width = 0, height = 0;
  };

  bool EnsureCaptureBuffer(int width, int height);
  void ReleaseCaptureBuffer();
  void ReadDpi();

  KeyboardWatch keyboardWatch_;
  std::set<std::pair<HWND, HDC>> liveDcs_;
  CaptureBuffer capture_;
  int dpiX_ = 0, dpiY_ = 0;
  HANDLE instanceClaim_ = nullptr;  // the mutex of ClaimInstance, open until the program ends
};

}  // namespace orv::win32
