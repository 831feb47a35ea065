#include "platform/x11/window_geometry.h"

#include <X11/Xatom.h>

#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

constexpr long WmStateIconic = 3;  // ICCCM's IconicState

// WM_STATE's first field (the state), -1 when the window carries none.
long WmStateOf(Display* display, Window window) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long state = -1;
  if (XGetWindowProperty(
          display, window, wmState, 0, 2, False, wmState, &type, &format, &count, &after,
          &data) == Success &&
      data != nullptr && type == wmState && format == 32 && count >= 1) {
    state = reinterpret_cast<const long*>(data)[0];  // format 32 comes as longs
  }
  if (data != nullptr) XFree(data);
  return state;
}

}  // namespace

bool ClientRectOnRoot(Display* display, Window window, PixelRect& rect) {
  if (window == None) return false;
  X11ErrorTrap trap(display);
  Window root = None;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) == 0)
    return false;
  int rootX = 0, rootY = 0;
  Window child = None;
  if (!XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child)) return false;
  if (trap.Check() != Success) return false;
  rect = PixelRect{
      rootX, rootY, rootX + static_cast<std::int32_t>(width),
      rootY + static_cast<std::int32_t>(height)};
  return true;
}

bool IsIconicClient(Display* display, Window window) {
  if (window == None) return false;
  X11ErrorTrap trap(display);
  return WmStateOf(display, window) == WmStateIconic;
}

bool CarriesWmState(Display* display, Window window) {
  if (window == None) return false;
  X11ErrorTrap trap(display);
  return WmStateOf(display, window) != -1;
}

Window FocusWindow(Display* display) {
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display, &focus, &revertTo);
  if (focus == PointerRoot || focus == DefaultRootWindow(display)) return None;
  return focus;
}

}  // namespace orv::x11
