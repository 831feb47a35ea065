// The simulated desktop's windows of every program: the others' top-level windows and their
// children in z-order beside the program's own, what the scripted user does to them, and the
// Windows calls that ask about them (under a point, their top-level window, their process,
// their place on the screen, minimised, which has the keyboard).
#include <algorithm>
#include <stdexcept>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"

namespace orv::sim {

// --- windows of every program ------------------------------------------------------------

void SimDesktop::BringToFront(Hwnd window) {
  State& s = *state_;
  auto it = std::find(s.zOrder.begin(), s.zOrder.end(), window);
  if (it == s.zOrder.end()) return;
  s.zOrder.erase(it);
  s.zOrder.insert(s.zOrder.begin(), window);
}

bool SimDesktop::IsTopmostWindow(Hwnd window) const {
  if (auto it = state_->windows.find(window); it != state_->windows.end())
    return it->second.topmost;
  auto other = state_->otherWindows.find(window);
  return other != state_->otherWindows.end() && other->second.topmost;
}

bool SimDesktop::CoversPoint(Hwnd window, ScreenPoint point) const {
  const State& s = *state_;
  if (auto it = s.windows.find(window); it != s.windows.end()) {
    const SimWindow& w = it->second;
    return w.visible && w.state != forms::WindowState::Minimized && Contains(w.outer, point);
  }
  auto other = s.otherWindows.find(window);
  return other != s.otherWindows.end() && !other->second.minimised &&
         Contains(other->second.rect, point);
}

Hwnd SimDesktop::DesktopWindow() const { return DesktopWindowHandle; }

Hwnd SimDesktop::UserOpenWindow(std::uint32_t processId, const PixelRect& rect) {
  State& s = *state_;
  const Hwnd window = s.nextOtherWindow;
  s.nextOtherWindow += WindowHandleStep;
  s.otherWindows.emplace(window, OtherWindow{processId, rect, 0});
  s.zOrder.insert(s.zOrder.begin(), window);
  Record(
      CallText("UserOpenWindow", processId, rect.left, rect.top, rect.right, rect.bottom) + " = " +
      std::to_string(window));
  return window;
}

Hwnd SimDesktop::UserOpenChildWindow(Hwnd parent, const PixelRect& rect) {
  State& s = *state_;
  auto it = s.otherWindows.find(parent);
  if (it == s.otherWindows.end())
    throw std::invalid_argument("no window of another program " + std::to_string(parent));
  const Hwnd window = s.nextOtherWindow;
  s.nextOtherWindow += WindowHandleStep;
  s.otherWindows.emplace(window, OtherWindow{it->second.processId, rect, parent});
  Record(
      CallText("UserOpenChildWindow", parent, rect.left, rect.top, rect.right, rect.bottom) +
      " = " + std::to_string(window));
  return window;
}

void SimDesktop::UserCloseWindow(Hwnd window) {
  State& s = *state_;
  Record(CallText("UserCloseWindow", window));
  if (window == DesktopWindowHandle || s.otherWindows.count(window) == 0) return;
  std::vector<Hwnd> closing{window};
  for (std::size_t i = 0; i < closing.size(); ++i) {
    for (const auto& [handle, other] : s.otherWindows) {
      if (other.parent == closing[i]) closing.push_back(handle);
    }
  }
  for (Hwnd handle : closing) s.otherWindows.erase(handle);
  std::erase(s.zOrder, window);
}

void SimDesktop::UserRaiseWindow(Hwnd window) {
  Record(CallText("UserRaiseWindow", window));
  if (window != DesktopWindowHandle) BringToFront(window);
}

void SimDesktop::UserMoveOtherWindow(Hwnd window, std::int32_t x, std::int32_t y) {
  State& s = *state_;
  Record(CallText("UserMoveOtherWindow", window, x, y));
  auto it = s.otherWindows.find(window);
  if (it == s.otherWindows.end() || it->second.parent != 0) return;
  const std::int32_t dx = x - it->second.rect.left, dy = y - it->second.rect.top;
  // Children move with it: every window whose chain of parents reaches it.
  for (auto& [handle, other] : s.otherWindows) {
    Hwnd top = handle;
    for (auto up = s.otherWindows.find(top); up != s.otherWindows.end() && up->second.parent != 0;
         up = s.otherWindows.find(top))
      top = up->second.parent;
    if (top == window) other.rect = Offset(other.rect, dx, dy);
  }
}

void SimDesktop::UserResizeOtherWindow(Hwnd window, std::int32_t width, std::int32_t height) {
  Record(CallText("UserResizeOtherWindow", window, width, height));
  auto it = state_->otherWindows.find(window);
  if (it == state_->otherWindows.end()) return;
  PixelRect& rect = it->second.rect;
  rect = PixelRect{rect.left, rect.top, rect.left + width, rect.top + height};
}

void SimDesktop::UserSetOtherTopmost(Hwnd window, bool topmost) {
  Record(CallText("UserSetOtherTopmost", window, topmost ? 1 : 0));
  auto it = state_->otherWindows.find(window);
  if (it == state_->otherWindows.end()) return;
  it->second.topmost = topmost;
  BringToFront(window);
}

void SimDesktop::UserMinimiseOtherWindow(Hwnd window, bool minimised) {
  Record(CallText("UserMinimiseOtherWindow", window, minimised ? 1 : 0));
  auto it = state_->otherWindows.find(window);
  if (it == state_->otherWindows.end()) return;
  it->second.minimised = minimised;
  if (!minimised) BringToFront(window);
}

void SimDesktop::UserFocusWindow(Hwnd window) {
  Record(CallText("UserFocusWindow", window));
  state_->focusedWindow = window;
}

// The deepest window under the point: the front top-level window that covers it (the topmost
// band first; the desktop window lies behind all of them), then the last-opened child of it
// that covers the point, and so on down.
Hwnd SimDesktop::WindowFromPoint(ScreenPoint point) {
  const State& s = *state_;
  Hwnd found = 0;
  for (const bool topmostBand : {true, false}) {
    for (Hwnd window : s.zOrder) {
      if (IsTopmostWindow(window) == topmostBand && CoversPoint(window, point)) {
        found = window;
        break;
      }
    }
    if (found != 0) break;
  }
  if (found == 0 && Contains(ScreenRect(), point)) found = DesktopWindowHandle;
  for (bool deeper = found != 0; deeper;) {
    deeper = false;
    for (auto it = s.otherWindows.rbegin(); it != s.otherWindows.rend(); ++it) {
      if (it->second.parent == found && Contains(it->second.rect, point)) {
        found = it->first;
        deeper = true;
        break;
      }
    }
  }
  Record(CallText("WindowFromPoint", point.x, point.y) + " = " + std::to_string(found));
  return found;
}

// GA_ROOT only: the top-level window a window lies in (itself for a top-level window).
Hwnd SimDesktop::GetAncestor(Hwnd window, std::uint32_t flags) {
  const State& s = *state_;
  Hwnd root = 0;
  if (flags == GA_ROOT && IsWindow(window) != 0) {
    root = window;
    for (auto it = s.otherWindows.find(root); it != s.otherWindows.end() && it->second.parent != 0;
         it = s.otherWindows.find(root))
      root = it->second.parent;
  }
  return root;
}

int SimDesktop::IsWindow(Hwnd window) {
  const State& s = *state_;
  const bool exists = window == DesktopWindowHandle || s.windows.count(window) != 0 ||
                      s.otherWindows.count(window) != 0;
  return exists ? 1 : 0;
}

std::uint32_t SimDesktop::GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) {
  const State& s = *state_;
  std::uint32_t process = 0;
  if (window == DesktopWindowHandle) {
    process = ShellProcessId;
  } else if (s.windows.count(window) != 0) {
    process = OwnProcessId;
  } else if (auto it = s.otherWindows.find(window); it != s.otherWindows.end()) {
    process = it->second.processId;
  }
  if (processId != nullptr) *processId = process;
  return process == 0 ? 0 : process + ThreadOfProcess;
}

std::uint32_t SimDesktop::GetCurrentProcessId() { return OwnProcessId; }

Hwnd SimDesktop::GetForegroundWindow() {
  const Hwnd focused = state_->focusedWindow;
  return IsWindow(focused) != 0 ? GetAncestor(focused, GA_ROOT) : 0;
}

Hwnd SimDesktop::GetDesktopWindow() { return DesktopWindowHandle; }

// The shell's window is the desktop window here: one window under all the others, as on a
// Windows desktop that shows the shell's icons.
Hwnd SimDesktop::GetShellWindow() { return DesktopWindowHandle; }

int SimDesktop::IsIconic(Hwnd window) {
  const State& s = *state_;
  if (auto it = s.windows.find(window); it != s.windows.end())
    return it->second.state == forms::WindowState::Minimized ? 1 : 0;
  auto other = s.otherWindows.find(window);
  return other != s.otherWindows.end() && other->second.minimised ? 1 : 0;
}

int SimDesktop::GetClientRectOnScreen(Hwnd window, PixelRect* rect) {
  const State& s = *state_;
  if (window == DesktopWindowHandle) {
    *rect = PixelRect{0, 0, s.screen.Width(), s.screen.Height()};
    return 1;
  }
  if (auto it = s.windows.find(window); it != s.windows.end()) {
    const PixelRect& outer = it->second.outer;
    *rect = PixelRect{
        outer.left + SimFrameBorderPx, outer.top + SimFrameBorderPx + SimCaptionPx,
        outer.right - SimFrameBorderPx, outer.bottom - SimFrameBorderPx};
    return 1;
  }
  auto other = s.otherWindows.find(window);
  if (other == s.otherWindows.end()) return 0;
  *rect = other->second.rect;  // another program's window is all client area here
  return 1;
}

}  // namespace orv::sim
