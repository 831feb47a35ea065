// The Windows calls of the engine under their own names, with the argument and result shapes
// the engine relies on. They forward to the current desktop (real Win32 or simulated).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/screen_capture.h"
#include "platform/win_types.h"

namespace orv {

Hdc GetDC(Hwnd window);
int ReleaseDC(Hwnd window, Hdc dc);
Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y);
int GetCursorPos(ScreenPoint* point);
int SetCursorPos(std::int32_t x, std::int32_t y);
void mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo);
void keybd_event(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo);
std::int16_t GetAsyncKeyState(int vk);
void Sleep(std::int32_t milliseconds);  // a negative duration waits 0 ms
std::uint32_t GetTickCount();           // milliseconds since the system started; wraps
int RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk);
int UnregisterHotKey(Hwnd window, int id);
// Not Windows calls of their own: the combination reaches the window as WM_HOTKEY, as a hot key
// would, without being taken from the program that holds it (on Windows a low-level keyboard
// hook that lets every key through). 0 when the desktop cannot watch the keyboard.
int WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk);
int UnwatchHotKey(Hwnd window, int id);  // 0 when nothing was watched for the window and id
Long SetWindowLongA(Hwnd window, int index, Long value);
Long CallWindowProcA(Long procedure, Hwnd window, std::uint32_t msg, WParam wParam, LParam lParam);
int SetWindowPos(
    Hwnd window, Hwnd insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy,
    std::uint32_t flags);
Hwnd WindowFromPoint(ScreenPoint point);
Hwnd GetAncestor(Hwnd window, std::uint32_t flags);
int IsWindow(Hwnd window);
std::uint32_t GetWindowThreadProcessId(Hwnd window, std::uint32_t* processId);
std::uint32_t GetCurrentProcessId();

// Not a Windows call of its own: a BitBlt of a screen rectangle into a memory bitmap and a
// read of its bits, so that a search can test many pixels for the cost of one screen read.
void CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out);

// Not a Windows call of its own: the primary screen in pixels, from (0, 0) to the width and
// height that GetSystemMetrics(SM_CXSCREEN, SM_CYSCREEN) gives.
PixelRect ScreenRect();

// Not a Windows call of its own: CreateMutexW with this name, kept open while the program
// runs, and whether GetLastError then says ERROR_ALREADY_EXISTS: 0 when another program that
// runs has claimed the name already, 1 when this program holds the claim.
int ClaimInstance(std::string_view name);

// The address of a window procedure of ours, as SetWindowLongA(GWL_WNDPROC) takes it.
Long AddressOf(WndProc procedure);

}  // namespace orv
