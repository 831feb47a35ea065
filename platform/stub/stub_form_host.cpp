// The stub form host's operations: windows as data, no ticks, boxes answered at once.
#include "platform/stub/stub_form_host.h"

#include <cstdlib>

namespace orv::stub {

// Null for an unknown or destroyed window, which is how the other operations ignore such handles.
// The pointer stays good while other windows come and go, since map entries do not move, but not
// past the erasing of its own window.
StubFormHost::StubWindow* StubFormHost::Find(Hwnd window) {
  const auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : &it->second;
}

Hwnd StubFormHost::CreateFormWindow(const forms::FormDesign& design, WindowEvents* events) {
  (void)events;  // no click, close or hot key ever comes
  StubWindow stub;
  // A control's id is its position in the design, so the texts must be added in that order, one
  // for each control, even an empty one.
  for (const forms::ControlDesign& control : design.controls) stub.texts.emplace_back(control.text);
  // Ids count up from 1 and are not reused, so an old handle does not reach a newer window, and 0
  // is left to mean none.
  const Hwnd window = nextWindow_++;
  windows_.emplace(window, std::move(stub));
  return window;
}

void StubFormHost::DestroyFormWindow(Hwnd window) { windows_.erase(window); }

void StubFormHost::ShowFormWindow(Hwnd window, bool visible) {
  if (StubWindow* stub = Find(window)) stub->visible = visible;
}

// False means either hidden or unknown.
bool StubFormHost::IsFormWindowVisible(Hwnd window) {
  const StubWindow* stub = Find(window);
  return stub != nullptr && stub->visible;
}

void StubFormHost::SetFormWindowState(Hwnd window, forms::WindowState state) {
  if (StubWindow* stub = Find(window)) stub->state = state;
}

forms::WindowState StubFormHost::GetFormWindowState(Hwnd window) {
  const StubWindow* stub = Find(window);
  return stub != nullptr ? stub->state : forms::WindowState::Normal;
}

PixelRect StubFormHost::GetWindowRectPx(Hwnd window) {
  const StubWindow* stub = Find(window);
  return stub != nullptr ? stub->outer : PixelRect{};
}

// The rectangle stays empty until the first call here, because creation does not take one from the
// design.
void StubFormHost::MoveWindowPx(Hwnd window, const PixelRect& outer) {
  if (StubWindow* stub = Find(window)) stub->outer = outer;
}

void StubFormHost::FocusWindow(Hwnd window) { (void)window; }

void StubFormHost::FocusControl(Hwnd window, int controlId) { (void)window, (void)controlId; }

// With three controls, ids 0 to 2 are accepted. An empty result may be an empty text, an unknown
// control or an unknown window.
std::string StubFormHost::GetControlText(Hwnd window, int controlId) {
  const StubWindow* stub = Find(window);
  if (stub == nullptr || controlId < 0 || static_cast<std::size_t>(controlId) >= stub->texts.size())
    return {};
  return stub->texts[static_cast<std::size_t>(controlId)];
}

void StubFormHost::SetControlText(Hwnd window, int controlId, std::string_view utf8) {
  StubWindow* stub = Find(window);
  if (stub == nullptr || controlId < 0 || static_cast<std::size_t>(controlId) >= stub->texts.size())
    return;
  // The view is copied into a string of the window's own, as the caller's buffer may be gone after
  // the call.
  stub->texts[static_cast<std::size_t>(controlId)] = std::string(utf8);
}

void StubFormHost::SetControlVisible(Hwnd window, int controlId, bool visible) {
  (void)window, (void)controlId, (void)visible;
}

// Neither the interval nor events is kept, so StopTimer has nothing to undo; the id only has to
// differ from earlier ones.
TimerId StubFormHost::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  (void)owner, (void)intervalMs, (void)events;
  return nextTimer_++;
}

void StubFormHost::StopTimer(TimerId timer) { (void)timer; }

int StubFormHost::MessageBox(
    Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) {
  (void)owner, (void)textUtf8, (void)titleUtf8;
  constexpr std::uint32_t ButtonsMask = 0x0F;
  // The low four bits hold the button set; masking drops the icon and other flags. Style 0x31
  // gives 1, MB_OKCANCEL, and so IDCANCEL.
  return (style & ButtonsMask) == MB_OKCANCEL ? IDCANCEL : IDOK;
}

void StubFormHost::CloseMessageBoxes() {}

int StubFormHost::DoEvents() { return 0; }

// Returns at once instead of blocking until the program quits.
int StubFormHost::RunMessageLoop() { return 0; }

// Static objects are destroyed on the way out, but locals of the functions still running are not.
void StubFormHost::EndProgram() { std::exit(0); }

}  // namespace orv::stub
