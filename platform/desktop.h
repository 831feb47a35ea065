// The desktop behind the program: the clock, the screen, synthetic input, hot keys, the z-order
// and the windows of every program, exactly what the Windows calls of windows_api.h forward to.
// A hot key's press is no call of the program's: the form host delivers it to the window's form
// as WindowEvents::OnHotKey (form_events.h). A backend translates
// and never decides: these are the operating system's calls with the values the program passes.
// desktop_calls.h holds the same operations as one list, for the forwarder and the Windows calls.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/screen_capture.h"
#include "platform/win_types.h"

namespace orv {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // --- clock ---
  // Blocks for the time given and dispatches nothing meanwhile.
  virtual void Sleep(std::uint32_t milliseconds) = 0;
  // Milliseconds since the system started; wraps.
  virtual std::uint32_t GetTickCount() = 0;

  // --- screen ---
  // A device context of a window; GetDC(0) is the whole screen.
  virtual Hdc GetDC(Hwnd window) = 0;
  // Gives back a device context that GetDC gave.
  virtual int ReleaseDC(Hwnd window, Hdc dc) = 0;
  // The colour of one pixel; CLR_INVALID for a point off the screen.
  virtual Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) = 0;
  // A whole rectangle in one read, as GetPixel would read each of its points.
  virtual void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) = 0;
  // The primary screen in pixels, from (0, 0).
  virtual PixelRect ScreenRect() = 0;
  // Every monitor's rectangle in screen pixels, the primary first; at least one.
  virtual std::vector<PixelRect> MonitorRects() = 0;
  // Twips per pixel across and down: 1440 / dots per inch.
  virtual float TwipsPerPixelX() = 0;
  virtual float TwipsPerPixelY() = 0;

  // --- input ---
  // Where the cursor is; 0 when it cannot be read, and the point is then left as it was.
  virtual int GetCursorPos(ScreenPoint* point) = 0;
  // Moves the cursor; 0 when it could not.
  virtual int SetCursorPos(std::int32_t x, std::int32_t y) = 0;
  // A synthetic mouse event: buttons down and up, at the cursor, with MOUSEEVENTF_* flags.
  virtual void mouse_event(
      std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
      std::uint32_t extraInfo) = 0;
  // A synthetic key press or release (KEYEVENTF_KEYUP) of a virtual key.
  virtual void keybd_event(
      std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) = 0;
  // A key's state as Windows gives it: the high bit set while the key is down.
  virtual std::int16_t GetAsyncKeyState(int vk) = 0;

  // --- hot keys, z-order ---
  // Takes a combination for the window: each press reaches the window's form once, as
  // OnHotKey(id), and no other program; 0 when it cannot be taken.
  virtual int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) = 0;
  virtual int UnregisterHotKey(Hwnd window, int id) = 0;
  // A combination another program holds also reaches the window's form as OnHotKey(id) and
  // still goes on to its owner; 0 when the desktop cannot watch the keyboard.
  virtual int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) = 0;
  // Ends that watch; 0 when nothing was watched for the window and id.
  virtual int UnwatchHotKey(Hwnd window, int id) = 0;
  // Moves, sizes or reorders a window (HWND_TOPMOST keeps it above the others).
  virtual int SetWindowPos(
      Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
      std::int32_t cy, std::uint32_t flags) = 0;

  // --- windows of every program ---
  // The deepest window under a point.
  virtual Hwnd WindowFromPoint(ScreenPoint point) = 0;
  // A window's ancestor; with GA_ROOT its top-level window.
  virtual Hwnd GetAncestor(Hwnd window, std::uint32_t flags) = 0;
  // Whether a window still exists.
  virtual int IsWindow(Hwnd window) = 0;
  // The process that made a window, 0 when that is not known.
  virtual std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) = 0;
  // This program's own process.
  virtual std::uint32_t GetCurrentProcessId() = 0;
  // The top-level window that has the keyboard focus; 0 when none has it.
  virtual Hwnd GetForegroundWindow() = 0;
  // The desktop's own window, under every other one; 0 where the desktop names none.
  virtual Hwnd GetDesktopWindow() = 0;
  // The shell's window that shows the desktop (its icons, its wallpaper); 0 when none runs.
  virtual Hwnd GetShellWindow() = 0;
  // Whether a top-level window is minimised.
  virtual int IsIconic(Hwnd window) = 0;
  // A window's client area in screen pixels; 0 when it cannot be read (the window is gone).
  virtual int GetClientRectOnScreen(Hwnd window, PixelRect* rect) = 0;

  // --- the program itself ---
  // Claims `name` for this program as long as it runs (a named mutex on Windows, a selection
  // of the display on X11): 0 when another program that runs holds it already, 1 when the
  // claim is this program's.
  virtual int ClaimInstance(std::string_view name) = 0;
  // Lets the hot key be pressed from outside: another copy of this program, started by the
  // same user on the same display with its switch for it (`orveler --stop`, `Orveler.exe
  // /stop`), has it reach the window's form as OnHotKey(id), exactly as a press of the key
  // does. 1 when the window takes it, 0 when it cannot (another program of ours takes it
  // already).
  virtual int AcceptHotKeyCommand(
      Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) = 0;
  // Ends what AcceptHotKeyCommand began for the window and id: 1 when it had begun.
  virtual int RefuseHotKeyCommand(Hwnd window, int id) = 0;
};

}  // namespace orv
