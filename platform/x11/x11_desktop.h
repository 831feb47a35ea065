// The desktop on X11: the Windows screen, input, hot-key and window-procedure calls the
// engine makes, translated to Xlib, XTest, MIT-SHM and XInput2 on the form host's X
// connection. Nothing here decides: what a call means is the portable code's business.
//
// The form host hands every X event to HandleXEvent (which takes the stop key's presses and
// the raw key events), and routes its windows' close boxes and button clicks through
// SendToWindow, so that a replacement window procedure sees them as on Windows.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <set>

#include "platform/form_events.h"
#include "platform/screen_capture.h"
#include "platform/x11/hot_keys.h"
#include "platform/x11/raw_key_state.h"
#include "platform/x11/window_procedures.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_window_directory.h"

namespace orv::x11 {

class X11Desktop {
 public:
  X11Desktop(Display* display, X11WindowDirectory& windows);
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // --- clock
  void Sleep(std::uint32_t milliseconds);  // blocks; dispatches nothing
  std::uint32_t GetTickCount();            // milliseconds of a steady clock

  // --- screen
  Hdc GetDC(Hwnd window);  // 0: the whole screen; a window's own context is not offered (0)
  int ReleaseDC(Hwnd window, Hdc dc);
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y);
  void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out);
  PixelRect ScreenRect();
  float TwipsPerPixelX();
  float TwipsPerPixelY();

  // --- input
  int GetCursorPos(ScreenPoint* point);
  int SetCursorPos(std::int32_t x, std::int32_t y);
  void mouse_event(std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
                   std::uint32_t extraInfo);
  void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo);
  std::int16_t GetAsyncKeyState(int vk);

  // --- hot keys, window procedures, z-order
  int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk);
  int UnregisterHotKey(Hwnd window, int id);
  Long SetWindowLongA(Hwnd window, int index, Long value);
  Long CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
  int SetWindowPos(Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                   std::int32_t cy, std::uint32_t flags);
  Long AddressOf(WndProc procedure);

  // --- for the form host
  // Through the window's current procedure (the replacement, else the runtime's own).
  Long SendToWindow(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
  // True for the events the desktop takes: the hot keys' presses and releases (a press is
  // sent to its window as WM_HOTKEY) and the raw key events.
  bool HandleXEvent(const XEvent& event);

 private:
  Display* display_;
  X11WindowDirectory& windows_;
  X11Screen screen_;
  RawKeyState keys_;
  HotKeys hotKeys_;
  WindowProcedures procedures_;
  std::set<Hdc> screenDcs_;
  Hdc nextDc_ = 1;
};

}  // namespace orv::x11
