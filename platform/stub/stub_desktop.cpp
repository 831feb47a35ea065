// The stub desktop's operations: each the least a real desktop would do.
#include "platform/stub/stub_desktop.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace orv::stub {
namespace {

// Nonzero, so that a 0 from GetDC can only mean failure.
constexpr Hdc ScreenDc = 1;
// 0x8000 is the sign bit of a 16-bit value, so the constant is -32768 and a held key's state tests
// as negative.
constexpr std::int16_t AsyncDownBit = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t AsyncPressedBit = 0x0001;

// The right and bottom edges are outside: x = 1023 is on the screen, x = 1024 is not.
bool OnScreen(std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < StubDesktop::ScreenWidthPx && y < StubDesktop::ScreenHeightPx;
}

}  // namespace

void StubDesktop::Sleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The steady clock's starting point is unspecified, so only the difference of two counts means
// anything; subtracted as unsigned, it survives the wrap that comes about every 49.7 days.
std::uint32_t StubDesktop::GetTickCount() {
  // Wraps as the Windows count does.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// Only window 0, the whole screen, has a context. Nothing counts the contexts handed out, so
// ReleaseDC just checks for the same pair.
Hdc StubDesktop::GetDC(Hwnd window) { return window == 0 ? ScreenDc : 0; }

int StubDesktop::ReleaseDC(Hwnd window, Hdc dc) { return window == 0 && dc == ScreenDc ? 1 : 0; }

Colorref StubDesktop::GetPixel(Hdc dc, std::int32_t x, std::int32_t y) {
  return dc == ScreenDc && OnScreen(x, y) ? BlankColor : CLR_INVALID;
}

// Pixels are stored row by row from the top left of rect, and points off the screen keep their
// place as CLR_INVALID. With rect from (1022, 0) to (1026, 2), out gets 8 pixels; point (1024, 1)
// lands at 1 * 4 + 2 = 6 and is CLR_INVALID.
void StubDesktop::CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) {
  out.rect = rect;
  // A reversed rectangle has a negative size, which would turn into a huge count when cast to
  // size_t; taking it as 0 leaves pixels empty, and the loops below then write nothing.
  out.pixels.assign(
      static_cast<std::size_t>(std::max(rect.Width(), 0)) *
          static_cast<std::size_t>(std::max(rect.Height(), 0)),
      CLR_INVALID);
  for (std::int32_t y = rect.top; y < rect.bottom; ++y)
    for (std::int32_t x = rect.left; x < rect.right; ++x)
      out.pixels
          [static_cast<std::size_t>(y - rect.top) * static_cast<std::size_t>(rect.Width()) +
           static_cast<std::size_t>(x - rect.left)] = GetPixel(dc, x, y);
}

PixelRect StubDesktop::ScreenRect() { return {0, 0, ScreenWidthPx, ScreenHeightPx}; }

std::vector<PixelRect> StubDesktop::MonitorRects() { return {ScreenRect()}; }

float StubDesktop::TwipsPerPixelX() { return TwipsPerPixel; }

float StubDesktop::TwipsPerPixelY() { return TwipsPerPixel; }

int StubDesktop::GetCursorPos(ScreenPoint* point) {
  if (point == nullptr) return 0;
  *point = cursor_;
  return 1;
}

// A point off the screen still succeeds: (2000, -5) is stored as (1023, 0).
int StubDesktop::SetCursorPos(std::int32_t x, std::int32_t y) {
  cursor_ = {std::clamp(x, 0, ScreenWidthPx - 1), std::clamp(y, 0, ScreenHeightPx - 1)};
  return 1;
}

// Movement sent here is dropped too; cursor_ changes only through SetCursorPos.
void StubDesktop::mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo) {
  (void)flags, (void)dx, (void)dy, (void)data, (void)extraInfo;
}

// An 8-bit vk cannot exceed 255, so it indexes the 256 entries without the range check that
// GetAsyncKeyState needs for its int.
void StubDesktop::keybd_event(
    std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  (void)scan, (void)extraInfo;
  const bool down = (flags & KEYEVENTF_KEYUP) == 0;
  keyDown_[vk] = down;
  // A release leaves this mark standing, so a key pressed and released between two queries is
  // still reported once.
  if (down) pressedSinceQuery_[vk] = true;
}

// After a key goes down, the first query gives both bits (0x8001), the next only the down bit
// (0x8000), and one after the release gives 0.
std::int16_t StubDesktop::GetAsyncKeyState(int vk) {
  if (vk < 0 || static_cast<std::size_t>(vk) >= KeyCount) return 0;
  const auto key = static_cast<std::size_t>(vk);
  const std::int16_t state = static_cast<std::int16_t>(
      (keyDown_[key] ? AsyncDownBit : 0) | (pressedSinceQuery_[key] ? AsyncPressedBit : 0));
  // Asking uses up the press, whoever asks: two callers polling the same key share one mark.
  pressedSinceQuery_[key] = false;
  return state;
}

int StubDesktop::RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  (void)window, (void)id, (void)modifiers, (void)vk;
  return 0;
}

int StubDesktop::UnregisterHotKey(Hwnd window, int id) {
  (void)window, (void)id;
  return 0;
}

int StubDesktop::WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  (void)window, (void)id, (void)modifiers, (void)vk;
  return 0;
}

int StubDesktop::UnwatchHotKey(Hwnd window, int id) {
  (void)window, (void)id;
  return 0;
}

int StubDesktop::SetWindowPos(
    Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags) {
  (void)window, (void)insertAfter, (void)x, (void)y, (void)cx, (void)cy, (void)flags;
  return 0;
}

Hwnd StubDesktop::WindowFromPoint(ScreenPoint point) {
  (void)point;
  return 0;
}

Hwnd StubDesktop::GetAncestor(Hwnd window, std::uint32_t flags) {
  (void)window, (void)flags;
  return 0;
}

int StubDesktop::IsWindow(Hwnd window) {
  (void)window;
  return 0;
}

// The id is zeroed as well as the result, so a caller that ignores the return value does not read
// an unset variable.
std::uint32_t StubDesktop::GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) {
  (void)window;
  if (processId != nullptr) *processId = 0;
  return 0;
}

// Differs from the 0 that GetWindowThreadProcessId stores, so no window is taken for one of this
// program's own.
std::uint32_t StubDesktop::GetCurrentProcessId() { return ProcessId; }

Hwnd StubDesktop::GetForegroundWindow() { return 0; }

Hwnd StubDesktop::GetDesktopWindow() { return 0; }

Hwnd StubDesktop::GetShellWindow() { return 0; }

int StubDesktop::IsIconic(Hwnd window) {
  (void)window;
  return 0;
}

// On this failure rect is left untouched; the result must be checked before it is read.
int StubDesktop::GetClientRectOnScreen(Hwnd window, PixelRect* rect) {
  (void)window, (void)rect;
  return 0;
}

// No name is remembered, so claiming the same one again also gives 1.
int StubDesktop::ClaimInstance(std::string_view name) {
  (void)name;
  return 1;
}

int StubDesktop::AcceptHotKeyCommand(
    Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  (void)window, (void)id, (void)modifiers, (void)vk;
  return 0;
}

int StubDesktop::RefuseHotKeyCommand(Hwnd window, int id) {
  (void)window, (void)id;
  return 0;
}

}  // namespace orv::stub
