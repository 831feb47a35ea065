// The simulated desktop's windows: the forms runtime's windows and controls, the messages they
// hear, focus and z-order.
#include <algorithm>
#include <stdexcept>

#include "platform/design_geometry.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"
#include "platform/tab_order.h"

namespace orv::sim {
namespace {

std::uint32_t LowWord(WParam value) { return value & 0xFFFFu; }
std::uint32_t HighWord(WParam value) { return value >> 16; }

bool TakesFocus(const forms::ControlDesign& control) {
  return control.kind == forms::ControlKind::TextBox || control.kind == forms::ControlKind::Button;
}

}  // namespace

// --- messages ------------------------------------------------------------------------------

// A posted message as the forms runtime's window hears it: button clicks, the close box and
// hot keys become events of the window; nothing else means anything to it.
void SimDesktop::Deliver(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  State& s = *state_;
  auto it = s.windows.find(window);
  if (it == s.windows.end()) return;
  s.delivered.push_back(DeliveredMessage{window, msg, wParam, lParam});
  WindowEvents* events = it->second.events;
  if (events == nullptr) return;
  if (msg == WM_COMMAND && HighWord(wParam) == BN_CLICKED) {
    events->OnControlClick(static_cast<int>(LowWord(wParam)));
  } else if (msg == WM_CLOSE) {
    events->OnCloseRequest();
  } else if (msg == WM_HOTKEY) {
    events->OnHotKey(static_cast<int>(wParam));
  }
}

const std::vector<SimDesktop::DeliveredMessage>& SimDesktop::DeliveredMessages() const {
  return state_->delivered;
}

void SimDesktop::PostMessageToWindow(Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam) {
  Record(CallText("PostMessage", window, msg, wParam, lParam));
  state_->posted.push_back(PostedMessage{window, msg, wParam, lParam});
}

// --- windows of the forms runtime --------------------------------------------------------

Hwnd SimDesktop::CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) {
  State& s = *state_;
  const Hwnd window = s.nextWindow;
  s.nextWindow += WindowHandleStep;
  SimWindow w;
  w.design = &design;
  w.events = events;
  const PixelRect client = forms::ClientRectPx(design, s.twipsPerPixelX, s.twipsPerPixelY);
  w.outer = PixelRect{
      client.left - SimFrameBorderPx, client.top - SimFrameBorderPx - SimCaptionPx,
      client.right + SimFrameBorderPx, client.bottom + SimFrameBorderPx};
  for (const forms::ControlDesign& control : design.controls) {
    w.texts.emplace_back(control.text);
    w.controlVisible.push_back(control.visible);
  }
  s.windows.emplace(window, std::move(w));
  s.zOrder.insert(s.zOrder.begin(), window);  // hidden until shown, which brings it to the front
  Record(CallText("CreateFormWindow", Quoted(design.name)) + " = " + std::to_string(window));
  return window;
}

void SimDesktop::DestroyFormWindow(Hwnd window) {
  State& s = *state_;
  Record(CallText("DestroyFormWindow", window));
  s.windows.erase(window);
  std::erase(s.zOrder, window);
  std::erase_if(s.timers, [&](const auto& entry) { return entry.second.owner == window; });
  if (s.focusedWindow == window) s.focusedWindow = 0;
}

bool SimDesktop::WindowExists(Hwnd window) const { return state_->windows.count(window) != 0; }

void SimDesktop::ShowFormWindow(Hwnd window, bool visible) {
  State& s = *state_;
  Record(CallText("ShowFormWindow", window, visible ? 1 : 0));
  auto it = s.windows.find(window);
  if (it == s.windows.end()) return;
  SimWindow& w = it->second;
  const bool wasVisible = w.visible;
  w.visible = visible;
  if (!visible) {
    if (s.focusedWindow == window) s.focusedWindow = 0;
    return;
  }
  if (wasVisible) return;
  s.focusedWindow = window;
  BringToFront(window);
  if (w.focusedControl) return;  // shown again: the focus goes back where it was
  // Shown for the first time: the focus goes to the first control in the tab order.
  const int first = forms::TabStop(
      *w.design,
      [&w](std::size_t index) {
        return TakesFocus(w.design->controls[index]) && w.controlVisible[index];
      },
      forms::NoControl, forms::TabMove::First);
  w.focusedControl = first == forms::NoControl ? std::nullopt : std::optional<int>(first);
}

bool SimDesktop::IsFormWindowVisible(Hwnd window) {
  auto it = state_->windows.find(window);
  return it != state_->windows.end() && it->second.visible;
}

void SimDesktop::SetFormWindowState(Hwnd window, forms::WindowState state) {
  State& s = *state_;
  Record(CallText("SetFormWindowState", window, static_cast<int>(state)));  // 0 normal, 1 minimised
  auto it = s.windows.find(window);
  if (it == s.windows.end()) return;
  it->second.state = state;
  if (state == forms::WindowState::Minimized && s.focusedWindow == window) s.focusedWindow = 0;
  if (state == forms::WindowState::Normal && it->second.visible) {
    s.focusedWindow = window;
    BringToFront(window);
  }
}

forms::WindowState SimDesktop::GetFormWindowState(Hwnd window) {
  auto it = state_->windows.find(window);
  return it == state_->windows.end() ? forms::WindowState::Normal : it->second.state;
}

void SimDesktop::UserRestore(Hwnd window) {
  Record(CallText("UserRestore", window));
  auto it = state_->windows.find(window);
  if (it == state_->windows.end()) return;
  it->second.state = forms::WindowState::Normal;
  if (it->second.visible) state_->focusedWindow = window;
  BringToFront(window);
}

PixelRect SimDesktop::GetWindowRectPx(Hwnd window) {
  auto it = state_->windows.find(window);
  return it == state_->windows.end() ? PixelRect{} : it->second.outer;
}

void SimDesktop::MoveWindowPx(Hwnd window, const PixelRect& outer) {
  Record(CallText("MoveWindow", window, outer.left, outer.top, outer.Width(), outer.Height()));
  auto it = state_->windows.find(window);
  if (it != state_->windows.end()) it->second.outer = outer;
}

void SimDesktop::UserMoveWindow(Hwnd window, std::int32_t x, std::int32_t y) {
  Record(CallText("UserMoveWindow", window, x, y));
  auto it = state_->windows.find(window);
  if (it == state_->windows.end()) return;
  PixelRect& outer = it->second.outer;
  outer = PixelRect{x, y, x + outer.Width(), y + outer.Height()};
}

int SimDesktop::SetWindowPos(
    Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags) {
  State& s = *state_;
  Record(CallText("SetWindowPos", window, Signed(insertAfter), x, y, cx, cy, flags));
  auto it = s.windows.find(window);
  if (it == s.windows.end()) return 0;
  SimWindow& w = it->second;
  if ((flags & SWP_NOZORDER) == 0) {
    if (insertAfter == HWND_TOPMOST) w.topmost = true;
    if (insertAfter == HWND_NOTOPMOST) w.topmost = false;
    BringToFront(window);
  }
  const PixelRect before = w.outer;
  const std::int32_t left = (flags & SWP_NOMOVE) != 0 ? before.left : x;
  const std::int32_t top = (flags & SWP_NOMOVE) != 0 ? before.top : y;
  const std::int32_t width = (flags & SWP_NOSIZE) != 0 ? before.Width() : cx;
  const std::int32_t height = (flags & SWP_NOSIZE) != 0 ? before.Height() : cy;
  w.outer = PixelRect{left, top, left + width, top + height};
  if ((flags & SWP_NOACTIVATE) == 0) s.focusedWindow = window;
  return 1;
}

bool SimDesktop::IsTopmost(Hwnd window) const {
  auto it = state_->windows.find(window);
  return it != state_->windows.end() && it->second.topmost;
}

void SimDesktop::FocusWindow(Hwnd window) {
  Record(CallText("FocusWindow", window));
  if (state_->windows.count(window) == 0) return;
  state_->focusedWindow = window;
  BringToFront(window);
}

void SimDesktop::FocusControl(Hwnd window, int controlId) {
  Record(CallText("FocusControl", window, controlId));
  auto it = state_->windows.find(window);
  if (it == state_->windows.end() || controlId < 0 ||
      static_cast<std::size_t>(controlId) >= it->second.texts.size())
    return;
  it->second.focusedControl = controlId;
  state_->focusedWindow = window;
}

Hwnd SimDesktop::FocusedWindow() const { return state_->focusedWindow; }

std::optional<int> SimDesktop::FocusedControl(Hwnd window) const {
  auto it = state_->windows.find(window);
  if (it == state_->windows.end()) return std::nullopt;
  return it->second.focusedControl;
}

// --- controls ----------------------------------------------------------------------------

int SimDesktop::ControlIdOf(Hwnd window, std::string_view control, std::int16_t index) const {
  auto it = state_->windows.find(window);
  if (it == state_->windows.end())
    throw std::invalid_argument("no window " + std::to_string(window));
  const int found = forms::FindControl(*it->second.design, control, index);
  if (found != forms::NoControl) return found;
  throw std::invalid_argument(
      "window " + std::string(it->second.design->name) + " has no control " + std::string(control));
}

std::string SimDesktop::GetControlText(Hwnd window, int controlId) {
  auto it = state_->windows.find(window);
  if (it == state_->windows.end() || controlId < 0 ||
      static_cast<std::size_t>(controlId) >= it->second.texts.size())
    return {};
  return it->second.texts[static_cast<std::size_t>(controlId)];
}

void SimDesktop::SetControlText(Hwnd window, int controlId, std::string_view utf8) {
  auto it = state_->windows.find(window);
  if (it == state_->windows.end() || controlId < 0 ||
      static_cast<std::size_t>(controlId) >= it->second.texts.size())
    return;
  it->second.texts[static_cast<std::size_t>(controlId)] = std::string(utf8);
}

void SimDesktop::SetControlVisible(Hwnd window, int controlId, bool visible) {
  auto it = state_->windows.find(window);
  if (it == state_->windows.end() || controlId < 0 ||
      static_cast<std::size_t>(controlId) >= it->second.controlVisible.size())
    return;
  it->second.controlVisible[static_cast<std::size_t>(controlId)] = visible;
}

std::string SimDesktop::ControlText(
    Hwnd window, std::string_view control, std::int16_t index) const {
  const int id = ControlIdOf(window, control, index);
  return state_->windows.at(window).texts[static_cast<std::size_t>(id)];
}

bool SimDesktop::ControlVisible(Hwnd window, std::string_view control, std::int16_t index) const {
  const int id = ControlIdOf(window, control, index);
  return state_->windows.at(window).controlVisible[static_cast<std::size_t>(id)];
}

Hwnd SimDesktop::FindWindowByCaption(std::string_view caption) const {
  for (const auto& [window, w] : state_->windows) {
    if (w.design->caption == caption) return window;
  }
  return 0;
}

// --- what the scripted user does to windows ---------------------------------------------

void SimDesktop::UserClick(Hwnd window, std::string_view control, std::int16_t index) {
  const int id = ControlIdOf(window, control, index);
  Record(CallText("UserClick", window, Quoted(control), index));
  PostMessageToWindow(window, WM_COMMAND, (BN_CLICKED << 16) | static_cast<WParam>(id), 0);
}

void SimDesktop::UserType(
    Hwnd window, std::string_view control, std::string_view text, std::int16_t index) {
  const int id = ControlIdOf(window, control, index);
  Record(CallText("UserType", window, Quoted(control), index, Quoted(text)));
  state_->windows.at(window).texts[static_cast<std::size_t>(id)] = std::string(text);
}

void SimDesktop::UserClose(Hwnd window) {
  Record(CallText("UserClose", window));
  PostMessageToWindow(window, WM_CLOSE, 0, 0);
}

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
