// A desktop with nothing behind it: every operation does the least a real one would, so that
// the program runs on it without reading a screen or reaching another program. It is the
// starting point of a port: copy it, then make each operation do what its line in
// platform/desktop.h promises, and run tests/platform/desktop_contract.h on the new desktop
// until every case holds.
//
// What it keeps, so that the contract's cases that need no screen hold on it too: the cursor it
// was sent, and the keys it was sent (for GetAsyncKeyState). Its screen is blank, of a fixed
// size; no hot key can be registered, since there is no keyboard to take it from; there are no
// windows of other programs; the instance claim is always this program's.
//
// Implemented: the clock, a blank screen of a fixed size, the cursor, keys and their state.
// Not implemented (and why): hot keys (nothing to take them from, so no press ever reaches a
//   window), SetWindowPos, windows of other programs, the stop switch: a stub has no desktop
//   behind it. Each answers as a real desktop does when it cannot (0).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace orv::stub {

class StubDesktop final : public Desktop {
 public:
  static constexpr std::int32_t ScreenWidthPx = 1024;
  static constexpr std::int32_t ScreenHeightPx = 768;
  static constexpr Colorref BlankColor = 0;   // black
  static constexpr float TwipsPerPixel = 15;  // 96 dots per inch
  static constexpr std::uint32_t ProcessId = 1;

  // The clock: the machine's steady clock; Sleep blocks the thread.
  void Sleep(std::uint32_t milliseconds) override;
  std::uint32_t GetTickCount() override;

  // The screen: one context for all of it; every point on it reads BlankColor.
  Hdc GetDC(Hwnd window) override;
  int ReleaseDC(Hwnd window, Hdc dc) override;
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) override;
  void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) override;
  PixelRect ScreenRect() override;
  std::vector<PixelRect> MonitorRects() override;  // one monitor: the screen
  float TwipsPerPixelX() override;
  float TwipsPerPixelY() override;

  // Input: the cursor stays where it is put, clamped to the screen as a real one is; clicks go
  // nowhere; keys sent are held until released.
  int GetCursorPos(ScreenPoint* point) override;
  int SetCursorPos(std::int32_t x, std::int32_t y) override;
  void mouse_event(
      std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
      std::uint32_t extraInfo) override;
  void keybd_event(
      std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) override;
  std::int16_t GetAsyncKeyState(int vk) override;

  // Hot keys fail, so no press ever reaches a window; nothing is reordered.
  int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnregisterHotKey(Hwnd window, int id) override;
  int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnwatchHotKey(Hwnd window, int id) override;
  int SetWindowPos(
      Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
      std::int32_t cy, std::uint32_t flags) override;

  // No window lies under any point, and none exists.
  Hwnd WindowFromPoint(ScreenPoint point) override;
  Hwnd GetAncestor(Hwnd window, std::uint32_t flags) override;
  int IsWindow(Hwnd window) override;
  std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentProcessId() override;
  Hwnd GetForegroundWindow() override;
  Hwnd GetDesktopWindow() override;
  Hwnd GetShellWindow() override;
  int IsIconic(Hwnd window) override;
  int GetClientRectOnScreen(Hwnd window, PixelRect* rect) override;

  int ClaimInstance(std::string_view name) override;
  // Nobody can press the hot key from outside: both 0.
  int AcceptHotKeyCommand(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int RefuseHotKeyCommand(Hwnd window, int id) override;

 private:
  static constexpr std::size_t KeyCount = 256;
  ScreenPoint cursor_{};
  std::array<bool, KeyCount> keyDown_{};
  std::array<bool, KeyCount> pressedSinceQuery_{};
};

}  // namespace orv::stub
