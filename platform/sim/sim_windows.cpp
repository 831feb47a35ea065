// The simulated desktop's own windows: the forms runtime's windows and controls, the messages they
// hear, their focus, and what the scripted user does to them; other programs' windows are in
// sim_other_windows.cpp.
#include <algorithm>
#include <stdexcept>

#include "platform/design_geometry.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"
#include "platform/tab_order.h"

namespace orv::sim {
namespace {

// WM_COMMAND packs two values into wParam: 0x00010005 splits into low word 5, the control id, and
// high word 1, the notification code.
std::uint32_t LowWord(WParam value) { return value & 0xFFFFu; }
std::uint32_t HighWord(WParam value) { return value >> 16; }

// Labels, frames and pictures never take the first focus, even if their design gives them a tab
// index.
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

// Only queues the message; no procedure runs here. The window is not checked, so a message may be
// queued for one that does not exist.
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
  // The new rectangle is complete before it is assigned, so both sizes are still the old ones.
  // (10, 10)-(110, 60) moved to 200, 300 becomes (200, 300)-(300, 350).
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

// An id outside the control list changes nothing, not even the focused window. The control's kind
// and visibility are not checked.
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
  // ControlIdOf throws unless both window and control exist, so the lookups after it need no
  // checks of their own.
  const int id = ControlIdOf(window, control, index);
  return state_->windows.at(window).texts[static_cast<std::size_t>(id)];
}

bool SimDesktop::ControlVisible(Hwnd window, std::string_view control, std::int16_t index) const {
  const int id = ControlIdOf(window, control, index);
  return state_->windows.at(window).controlVisible[static_cast<std::size_t>(id)];
}

// Compares the designed caption and also finds hidden windows. If several share a caption, the
// first in the map's order is returned.
Hwnd SimDesktop::FindWindowByCaption(std::string_view caption) const {
  for (const auto& [window, w] : state_->windows) {
    if (w.design->caption == caption) return window;
  }
  return 0;
}

// --- what the scripted user does to windows ---------------------------------------------

void SimDesktop::UserClick(Hwnd window, std::string_view control, std::int16_t index) {
  // The name is resolved before anything is recorded, so a misspelt control throws and leaves no
  // trace. The click is then posted, and its handler runs only once the queued message is
  // delivered.
  const int id = ControlIdOf(window, control, index);
  Record(CallText("UserClick", window, Quoted(control), index));
  PostMessageToWindow(window, WM_COMMAND, (BN_CLICKED << 16) | static_cast<WParam>(id), 0);
}

void SimDesktop::UserType(
    Hwnd window, std::string_view control, std::string_view text, std::int16_t index) {
  const int id = ControlIdOf(window, control, index);
  Record(CallText("UserType", window, Quoted(control), index, Quoted(text)));
  // Typing replaces the whole text instead of adding to it, and no message tells the window about
  // it.
  state_->windows.at(window).texts[static_cast<std::size_t>(id)] = std::string(text);
}

// Only asks for the close: the window stays until WM_CLOSE is delivered and its events object acts
// on it.
void SimDesktop::UserClose(Hwnd window) {
  Record(CallText("UserClose", window));
  PostMessageToWindow(window, WM_CLOSE, 0, 0);
}

}  // namespace orv::sim
