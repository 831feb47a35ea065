// Clock, input, hot keys, z-order and the windows of every program; the screen is in
// win32_screen.cpp.
#include "platform/win32/win32_desktop.h"

#include "platform/win32/handles.h"
#include "platform/win32/hot_key_command.h"
#include "platform/win32/wide_text.h"

namespace orv::win32 {

Win32Desktop::~Win32Desktop() {
  ReleaseDeviceContexts();
  ReleaseCaptureBuffer();
  if (instanceClaim_ != nullptr) CloseHandle(instanceClaim_);
}

// --- clock ------------------------------------------------------------------------------

void Win32Desktop::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

std::uint32_t Win32Desktop::GetTickCount() { return ::GetTickCount(); }

// --- input ------------------------------------------------------------------------------

int Win32Desktop::GetCursorPos(ScreenPoint* point) {
  POINT position{};
  if (!::GetCursorPos(&position)) return 0;  // a locked workstation: the point stays
  point->x = position.x;
  point->y = position.y;
  return 1;
}

int Win32Desktop::SetCursorPos(std::int32_t x, std::int32_t y) { return ::SetCursorPos(x, y); }

void Win32Desktop::mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo) {
  ::mouse_event(flags, dx, dy, data, extraInfo);
}

void Win32Desktop::keybd_event(
    std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  ::keybd_event(vk, scan, flags, extraInfo);
}

std::int16_t Win32Desktop::GetAsyncKeyState(int vk) { return ::GetAsyncKeyState(vk); }

// --- hot keys, z-order -------------------------------------------------------------------

int Win32Desktop::RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return ::RegisterHotKey(ToHwnd(window), id, modifiers, vk);
}

int Win32Desktop::UnregisterHotKey(Hwnd window, int id) {
  return ::UnregisterHotKey(ToHwnd(window), id);
}

int Win32Desktop::WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  return keyboardWatch_.Watch(ToHwnd(window), id, modifiers, vk) ? 1 : 0;
}

int Win32Desktop::UnwatchHotKey(Hwnd window, int id) {
  return keyboardWatch_.Unwatch(ToHwnd(window), id) ? 1 : 0;
}

int Win32Desktop::SetWindowPos(
    Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags) {
  return ::SetWindowPos(ToHwnd(window), ToHwnd(insertAfter), x, y, cx, cy, flags);
}

// --- windows of every program --------------------------------------------------------

Hwnd Win32Desktop::WindowFromPoint(ScreenPoint point) {
  return FromHwnd(::WindowFromPoint(POINT{point.x, point.y}));
}

Hwnd Win32Desktop::GetAncestor(Hwnd window, std::uint32_t flags) {
  return FromHwnd(::GetAncestor(ToHwnd(window), flags));
}

int Win32Desktop::IsWindow(Hwnd window) { return ::IsWindow(ToHwnd(window)); }

std::uint32_t Win32Desktop::GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId) {
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(ToHwnd(window), &process);
  if (processId != nullptr) *processId = process;
  return thread;
}

std::uint32_t Win32Desktop::GetCurrentProcessId() { return ::GetCurrentProcessId(); }

Hwnd Win32Desktop::GetForegroundWindow() { return FromHwnd(::GetForegroundWindow()); }

Hwnd Win32Desktop::GetDesktopWindow() { return FromHwnd(::GetDesktopWindow()); }

Hwnd Win32Desktop::GetShellWindow() { return FromHwnd(::GetShellWindow()); }

int Win32Desktop::IsIconic(Hwnd window) { return ::IsIconic(ToHwnd(window)); }

int Win32Desktop::GetClientRectOnScreen(Hwnd window, PixelRect* rect) {
  RECT client{};
  POINT origin{0, 0};
  if (!::GetClientRect(ToHwnd(window), &client) || !::ClientToScreen(ToHwnd(window), &origin))
    return 0;
  *rect = PixelRect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  return 1;
}

// --- the program itself --------------------------------------------------------------------

int Win32Desktop::ClaimInstance(std::string_view name) {
  // In the session's namespace, as each user's desktop has its own programs. The handle stays
  // open until the program ends, also when another program made the mutex first: the name then
  // outlives that one for as long as this one runs.
  const std::wstring mutexName = L"Local\\" + Widen(name);
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName.c_str());
  if (mutex == nullptr) return 1;  // no claim to be had: nobody else can hold it either
  const bool claimedBefore = GetLastError() == ERROR_ALREADY_EXISTS;
  if (instanceClaim_ == nullptr) {
    instanceClaim_ = mutex;
  } else {
    CloseHandle(mutex);
  }
  return claimedBefore ? 0 : 1;
}

int Win32Desktop::AcceptHotKeyCommand(
    Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  // WM_HOTKEY's lParam, as a press of the key brings it.
  const LPARAM combination = MAKELPARAM(modifiers & 0xFFFF, vk & 0xFFFF);
  return MarkHotKeyCommand(ToHwnd(window), id, combination) ? 1 : 0;
}

int Win32Desktop::RefuseHotKeyCommand(Hwnd window, int id) {
  return UnmarkHotKeyCommand(ToHwnd(window), id) ? 1 : 0;
}

}  // namespace orv::win32
