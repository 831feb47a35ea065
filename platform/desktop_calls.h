// The desktop's operations as one list, for what repeats every one of them: the names of the
// calls, the forwarder, and the Windows calls of windows_api.h. What each operation promises is
// in desktop.h. The compiler holds this list to that interface: each of the forwarder's
// functions overrides one of it (an entry that differs from the interface does not compile),
// and the forwarder can be made (an operation missing from the list does not compile).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "platform/desktop.h"
#include "platform/seam_operations.h"

namespace orv {

// One entry per operation of Desktop; see seam_operations.h for the form of an entry.
#define ORV_DESKTOP_OPERATIONS(OP)                                                              \
  OP(void, Sleep, (std::uint32_t milliseconds), (milliseconds))                                 \
  OP(std::uint32_t, GetTickCount, (), ())                                                       \
  OP(Hdc, GetDC, (Hwnd window), (window))                                                       \
  OP(int, ReleaseDC, (Hwnd window, Hdc dc), (window, dc))                                       \
  OP(Colorref, GetPixel, (Hdc dc, std::int32_t x, std::int32_t y), (dc, x, y))                  \
  OP(void, CaptureScreen, (Hdc dc, const PixelRect& rect, ScreenCapture& out), (dc, rect, out)) \
  OP(PixelRect, ScreenRect, (), ())                                                             \
  OP(std::vector<PixelRect>, MonitorRects, (), ())                                              \
  OP(float, TwipsPerPixelX, (), ())                                                             \
  OP(float, TwipsPerPixelY, (), ())                                                             \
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
  OP(int, RegisterHotKey, (Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk),     \
     (window, id, modifiers, vk))                                                               \
  OP(int, UnregisterHotKey, (Hwnd window, int id), (window, id))                                \
  OP(int, WatchHotKey, (Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk),        \
     (window, id, modifiers, vk))                                                               \
  OP(int, UnwatchHotKey, (Hwnd window, int id), (window, id))                                   \
  OP(int, SetWindowPos,                                                                         \
     (Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,           \
      std::int32_t cy, std::uint32_t flags),                                                    \
     (window, insertAfter, x, y, cx, cy, flags))                                                \
  OP(Hwnd, WindowFromPoint, (ScreenPoint point), (point))                                       \
  OP(Hwnd, GetAncestor, (Hwnd window, std::uint32_t flags), (window, flags))                    \
  OP(int, IsWindow, (Hwnd window), (window))                                                    \
  OP(std::uint32_t, GetWindowThreadProcessId, (Hwnd window, std::uint32_t * processId),         \
     (window, processId))                                                                       \
  OP(std::uint32_t, GetCurrentProcessId, (), ())                                                \
  OP(Hwnd, GetForegroundWindow, (), ())                                                         \
  OP(Hwnd, GetDesktopWindow, (), ())                                                            \
  OP(Hwnd, GetShellWindow, (), ())                                                              \
  OP(int, IsIconic, (Hwnd window), (window))                                                    \
  OP(int, GetClientRectOnScreen, (Hwnd window, PixelRect * rect), (window, rect))               \
  OP(int, ClaimInstance, (std::string_view name), (name))                                       \
  OP(int, AcceptHotKeyCommand,                                                                  \
     (Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk),                          \
     (window, id, modifiers, vk))                                                               \
  OP(int, RefuseHotKeyCommand, (Hwnd window, int id), (window, id))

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

static_assert(
    !std::is_abstract_v<DesktopForwarder>,
    "ORV_DESKTOP_OPERATIONS leaves out an operation of Desktop");

}  // namespace orv
