// The desktop behind the program: the clock, the screen, synthetic input, hot keys and window
// procedures, exactly what the Windows calls of windows_api.h forward to. A backend translates
// and never decides: these are the operating system's calls with the values the program passes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/screen_capture.h"
#include "platform/seam_operations.h"
#include "platform/win_types.h"

namespace orv {

// Every operation of a desktop, in groups; see seam_operations.h for the form of an entry.
#define ORV_DESKTOP_OPERATIONS(OP)                                                              \
  /* --- clock: Sleep blocks and dispatches nothing; GetTickCount counts milliseconds --- */    \
  OP(void, Sleep, (std::uint32_t milliseconds), (milliseconds))                                 \
  OP(std::uint32_t, GetTickCount, (), ())                                                       \
  /* --- screen: GetDC(0) is the whole screen; one capture reads a whole rectangle, and */      \
  /* points off the screen read CLR_INVALID; twips per pixel are 1440 / dots per inch --- */    \
  OP(Hdc, GetDC, (Hwnd window), (window))                                                       \
  OP(int, ReleaseDC, (Hwnd window, Hdc dc), (window, dc))                                       \
  OP(Colorref, GetPixel, (Hdc dc, std::int32_t x, std::int32_t y), (dc, x, y))                  \
  OP(void, CaptureScreen, (Hdc dc, const PixelRect& rect, ScreenCapture& out), (dc, rect, out)) \
  OP(PixelRect, ScreenRect, (), ())                                                             \
  OP(float, TwipsPerPixelX, (), ())                                                             \
  OP(float, TwipsPerPixelY, (), ())                                                             \
  /* --- input --- */                                                                           \
  OP(int, GetCursorPos, (ScreenPoint * point), (point))                                         \
  OP(int, SetCursorPos, (std::int32_t x, std::int32_t y), (x, y))                               \
  OP(void, mouse_event,                                                                         \
     (std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,              \
      std::uint32_t extraInfo),                                                                 \
     (flags, dx, dy, data, extraInfo))                                                          \
  OP(void, keybd_event,                                                                         \
     (std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo),        \
     (vk, scan, flags, extraInfo))                                                              \
  OP(std::int16_t, GetAsyncKeyState, (int vk), (vk))                                            \
  /* --- hot keys, window procedures, z-order; AddressOf gives the value */                     \
  /* SetWindowLongA(GWL_WNDPROC) takes for a procedure of ours --- */                           \
  OP(int, RegisterHotKey, (Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk),     \
     (window, id, modifiers, vk))                                                               \
  OP(int, UnregisterHotKey, (Hwnd window, int id), (window, id))                                \
  /* WatchHotKey: a combination another program holds also reaches the window as WM_HOTKEY */   \
  /* (the id in wParam) and still goes on to its owner; UnwatchHotKey ends that */              \
  OP(int, WatchHotKey, (Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk),        \
     (window, id, modifiers, vk))                                                               \
  OP(int, UnwatchHotKey, (Hwnd window, int id), (window, id))                                   \
  OP(Long, SetWindowLongA, (Hwnd window, int index, Long value), (window, index, value))        \
  OP(Long, CallWindowProcA,                                                                     \
     (Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam),            \
     (procedure, window, msg, wParam, lParam))                                                  \
  OP(int, SetWindowPos,                                                                         \
     (Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,           \
      std::int32_t cy, std::uint32_t flags),                                                    \
     (window, insertAfter, x, y, cx, cy, flags))                                                \
  OP(Long, AddressOf, (WndProc procedure), (procedure))                                         \
  /* --- windows of every program: the deepest window under a point, its top-level window */    \
  /* (GetAncestor with GA_ROOT), whether a window still exists, and the process that made */    \
  /* it (0 when that is not known); GetCurrentProcessId is this program's own --- */            \
  OP(Hwnd, WindowFromPoint, (ScreenPoint point), (point))                                       \
  OP(Hwnd, GetAncestor, (Hwnd window, std::uint32_t flags), (window, flags))                    \
  OP(int, IsWindow, (Hwnd window), (window))                                                    \
  OP(std::uint32_t, GetWindowThreadProcessId, (Hwnd window, std::uint32_t * processId),         \
     (window, processId))                                                                       \
  OP(std::uint32_t, GetCurrentProcessId, (), ())                                                \
  /* --- the program itself: ClaimInstance claims `name` for this program as long as it runs */ \
  /* (a named mutex on Windows, a selection of the display on X11); 0 when another program */   \
  /* that runs holds it already, 1 when the claim is this program's --- */                      \
  OP(int, ClaimInstance, (std::string_view name), (name))

class Desktop {
 public:
  virtual ~Desktop() = default;
  ORV_DESKTOP_OPERATIONS(ORV_SEAM_PURE)
};

// The operations by name, for a forwarder that looks at every call.
enum class DesktopCall { ORV_DESKTOP_OPERATIONS(ORV_SEAM_CALL) };
inline std::string_view NameOf(DesktopCall call) {
  static constexpr std::array names{ORV_DESKTOP_OPERATIONS(ORV_SEAM_CALL_NAME)};
  return names[static_cast<std::size_t>(call)];
}

#define ORV_DESKTOP_FORWARD(result, name, params, args) \
  result name params override {                         \
    BeforeDesktopCall(DesktopCall::name);               \
    return desktop_.name args;                          \
  }

// Passes every call on to another desktop. A decorator derives from it and overrides only what
// it changes or checks (calling the forwarder's version to pass the call on), and may look at
// every call through BeforeDesktopCall.
class DesktopForwarder : public Desktop {
 public:
  explicit DesktopForwarder(Desktop& inner) : desktop_(inner) {}
  ORV_DESKTOP_OPERATIONS(ORV_DESKTOP_FORWARD)

 protected:
  // Runs before each call is passed on.
  virtual void BeforeDesktopCall(DesktopCall call) { (void)call; }

 private:
  Desktop& desktop_;
};

#undef ORV_DESKTOP_FORWARD

}  // namespace orv
