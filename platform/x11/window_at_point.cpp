#include "platform/x11/window_at_point.h"

#include <X11/Xatom.h>

#include <vector>

#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

// Window trees are shallow (a frame, its decorations, the client, a few widgets); a deeper one
// is a tree being rebuilt under us, and the walk gives up rather than loop.
constexpr int MaxTreeDepth = 64;
// A walk that met a window vanishing under it starts again, this many times in all.
constexpr int WalkAttempts = 3;

// The window's parent; false when the window no longer exists.
bool ParentOf(Display* display, Window window, Window& parent) {
  Window root = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
  if (children != nullptr) XFree(children);
  return true;
}

// The window's children, bottom first; empty when it has none or no longer exists.
std::vector<Window> ChildrenOf(Display* display, Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return list;
  if (children != nullptr) {
    list.assign(children, children + count);
    XFree(children);
  }
  return list;
}

bool HasWmState(Display* display, Window window) {
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool read = XGetWindowProperty(
                        display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                        &count, &after, &data) == Success;
  if (data != nullptr) XFree(data);
  return read && type != None;
}

// The first 32-bit value of a property of the given type, 0 when the window lacks it.
unsigned long Property32(Display* display, Window window, const char* name, Atom wantedType) {
  const Atom property = XInternAtom(display, name, False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  unsigned long value = 0;
  if (XGetWindowProperty(
          display, window, property, 0, 1, False, wantedType, &type, &format, &count, &after,
          &data) == Success &&
      data != nullptr && type == wantedType && format == 32 && count == 1) {
    value = reinterpret_cast<const unsigned long*>(data)[0];  // format 32 comes as longs
  }
  if (data != nullptr) XFree(data);
  return value;
}

// One walk from the root window down through the child under the point at each level.
// False when a window vanished on the way.
bool WalkDown(Display* display, int x, int y, Window& deepest) {
  const Window root = DefaultRootWindow(display);
  deepest = root;
  for (int depth = 0; depth < MaxTreeDepth; ++depth) {
    int localX = 0, localY = 0;
    Window child = None;
    if (!XTranslateCoordinates(display, root, deepest, x, y, &localX, &localY, &child))
      return false;
    if (child == None) break;
    deepest = child;
  }
  if (deepest == root) deepest = None;
  return true;
}

// The first descendant carrying WM_STATE, level by level: a frame holds its client a level or
// two down, beside its decorations.
Window ClientBelow(Display* display, Window topLevel) {
  std::vector<Window> level = ChildrenOf(display, topLevel);
  for (int depth = 0; depth < MaxTreeDepth && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (const Window window : level) {
      if (HasWmState(display, window)) return window;
      const std::vector<Window> children = ChildrenOf(display, window);
      next.insert(next.end(), children.begin(), children.end());
    }
    level.swap(next);
  }
  return None;
}

// A window whose ancestor vanishes has no client (None); a descendant that vanishes during the
// search reads as one without WM_STATE.
Window FindClientWindow(Display* display, Window window) {
  const Window root = DefaultRootWindow(display);
  if (window == None || window == root) return None;
  std::vector<Window> ancestors;  // the window first, its top-level window last
  for (Window current = window;;) {
    Window parent = None;
    if (!ParentOf(display, current, parent)) return None;
    ancestors.push_back(current);
    if (parent == root || parent == None) break;
    if (ancestors.size() >= static_cast<std::size_t>(MaxTreeDepth)) return None;
    current = parent;
  }
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    if (HasWmState(display, *it)) return *it;
  }
  const Window topLevel = ancestors.back();
  const Window client = ClientBelow(display, topLevel);
  return client != None ? client : topLevel;
}

std::uint32_t NetWmPid(Display* display, Window window) {
  return static_cast<std::uint32_t>(Property32(display, window, "_NET_WM_PID", XA_CARDINAL));
}

}  // namespace

Window DeepestWindowAt(Display* display, int x, int y) {
  X11ErrorTrap trap(display);
  Window deepest = None;
  for (int attempt = 0; attempt < WalkAttempts; ++attempt) {
    if (WalkDown(display, x, y, deepest)) return deepest;
  }
  return None;
}

Window ClientWindowOf(Display* display, Window window) {
  X11ErrorTrap trap(display);
  return FindClientWindow(display, window);
}

bool WindowExists(Display* display, Window window) {
  if (window == None) return false;
  X11ErrorTrap trap(display);
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 && trap.Check() == Success;
}

std::uint32_t ProcessIdOf(Display* display, Window window) {
  if (window == None) return 0;
  X11ErrorTrap trap(display);
  if (const std::uint32_t pid = NetWmPid(display, window)) return pid;
  const Window client = FindClientWindow(display, window);
  if (client == None) return 0;
  if (client != window) {
    if (const std::uint32_t pid = NetWmPid(display, client)) return pid;
  }
  const auto leader =
      static_cast<Window>(Property32(display, client, "WM_CLIENT_LEADER", XA_WINDOW));
  return leader != None && leader != client ? NetWmPid(display, leader) : 0;
}

}  // namespace orv::x11
