// The desktop on X11: the Windows screen, input, hot-key and window calls the engine makes,
// translated to Xlib, XTest, MIT-SHM and XInput2 on the form host's X connection. Nothing here
// decides: what a call means is the portable code's business.
//
// The form host hands every X event to HandleXEvent, which takes the stop key's presses, the
// raw key events, in which a watched stop key is seen, and the hot key commands another copy of
// the program sends, hands each press to the window directory (HotKeyPressed, which reaches the
// window's form as OnHotKey), and follows a change of the keyboard mapping.
//
// Implemented
//   - the clock (CLOCK_MONOTONIC), the screen through one context for all of it (MIT-SHM
//     captures, else XGetImage), monitors (RandR, else Xinerama, else the root), the dpi
//   - the cursor (XQueryPointer, XTest), clicks of the left and right buttons, keys (XTest,
//     through the current keyboard mapping), GetAsyncKeyState from the XInput2 raw key events
//   - hot keys as key grabs on the root, watched ones in the raw key events, the stop switch as
//     a selection and a client message; each press handed to the window directory
//   - SetWindowPos's z-order (_NET_WM_STATE_ABOVE, raise, lower) and activation
//   - windows of every program by X id: under a point, top-level (WM_STATE), alive, process
//     (_NET_WM_PID), focus, minimised (WM_STATE), client rectangle; ClaimInstance as a selection
// Not implemented (and why)
//   - GetDC of a window: 0. The engine reads only the whole screen (GetDC(0)).
//   - SetWindowPos's rectangle: left alone. A managed window's outer edge is the manager's
//     frame, whose size only the manager knows for sure; moving by it would shift the window.
//   - GetAncestor other than GA_ROOT: 0. Parents and owners are never asked for.
//   - GetWindowThreadProcessId's thread: X knows none; 1 stands for it when the window exists.
//   - GetDesktopWindow, GetShellWindow: 0. The root is the desktop on X11, and it is not named.
//   - mouse_event's moves, absolute coordinates, middle button and wheel: the engine moves the
//     cursor with SetCursorPos and clicks only the left and right buttons.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <set>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/display_dpi.h"
#include "platform/x11/hot_key_watches.h"
#include "platform/x11/hot_keys.h"
#include "platform/x11/monitors.h"
#include "platform/x11/raw_key_state.h"
#include "platform/x11/x11_screen.h"
#include "platform/x11/x11_window_directory.h"

namespace orv::x11 {

class X11Desktop : public Desktop {
 public:
  X11Desktop(Display* display, X11WindowDirectory& windows);
  ~X11Desktop() override;
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // --- Desktop: clock
  void Sleep(std::uint32_t milliseconds) override;
  // CLOCK_MONOTONIC in milliseconds.
  std::uint32_t GetTickCount() override;
  // --- Desktop: screen
  // 0 is the whole screen; a window's own context is not offered (0).
  Hdc GetDC(Hwnd window) override;
  int ReleaseDC(Hwnd window, Hdc dc) override;
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) override;
  void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) override;
  PixelRect ScreenRect() override;
  // RandR's monitors, else Xinerama's screens, else the root (monitors.h).
  std::vector<PixelRect> MonitorRects() override;
  // 1440 / the display's dots per inch, read once at the start (display_dpi.h): Xft.dpi, else
  // the screen's size in millimetres.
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
  // Seen in the XInput2 raw events (0 without XInput 2).
  int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int UnwatchHotKey(Hwnd window, int id) override;
  // The z-order (and activation) through the window manager; the rectangle is left alone.
  int SetWindowPos(
      Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
      std::int32_t cy, std::uint32_t flags) override;
  // --- Desktop: windows of every program
  Hwnd WindowFromPoint(ScreenPoint point) override;
  Hwnd GetAncestor(Hwnd window, std::uint32_t flags) override;
  int IsWindow(Hwnd window) override;
  std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) override;
  std::uint32_t GetCurrentProcessId() override;
  // The client window of the input focus (XGetInputFocus); 0 for none or the root.
  Hwnd GetForegroundWindow() override;
  // The root window is the desktop on X11, and it is not named (window_handles.h): both 0.
  Hwnd GetDesktopWindow() override;
  Hwnd GetShellWindow() override;
  // WM_STATE's IconicState.
  int IsIconic(Hwnd window) override;
  // XGetGeometry's size at XTranslateCoordinates' origin on the root.
  int GetClientRectOnScreen(Hwnd window, PixelRect* rect) override;
  // --- Desktop: the program itself
  int ClaimInstance(std::string_view name) override;
  // A selection of the display and a client message to the never-shown window that owns it
  // (hot_key_command.h).
  int AcceptHotKeyCommand(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) override;
  int RefuseHotKeyCommand(Hwnd window, int id) override;

  // Whether captures go through a shared-memory segment (else through the X connection).
  bool CapturesThroughSharedMemory() const { return screen_.SharesMemory(); }
  // Whether the screen is read from the top-level windows' own contents (x11_screen.h).
  bool ReadsWindowContents() const { return screen_.ReadsWindowContents(); }

  // --- for the form host
  // What the desktop made of an X event the form host handed it.
  enum class XEventUse {
    NotTaken,    // not the desktop's: the form host dispatches it
    Absorbed,    // a raw key event or a hot key's release: kept in the desktop, nothing runs
    SentHotKey,  // a hot key's press (grabbed, watched or commanded from outside), handed to
                 // the directory for its window
  };
  XEventUse HandleXEvent(const XEvent& event);

 private:
  // A MappingNotify: the key codes of the hot keys and watches follow the new mapping.
  void FollowKeyboardMapping(const XEvent& event);
  // The window of ours that is never shown, made the first time it is asked for.
  Window NeverShownWindow();

  // A hot key that another copy of the program may press from outside.
  struct CommandedHotKey {
    Hwnd window;
    int id;
    std::uint32_t modifiers;
    std::uint32_t vk;
  };

  Display* display_;
  X11WindowDirectory& windows_;
  X11Screen screen_;
  DotsPerInch dpi_;  // after screen_, whose millimetres it falls back on
  X11Monitors monitors_;
  RawKeyState keys_;
  HotKeys hotKeys_;
  HotKeyWatches hotKeyWatches_;
  std::set<Hdc> screenDcs_;
  Hdc nextDc_ = 1;
  // Owns the selections of ClaimInstance and AcceptHotKeyCommand, never shown.
  Window neverShownWindow_ = None;
  std::vector<CommandedHotKey> commandedHotKeys_;
};

}  // namespace orv::x11
