// The Windows types and constants the portable code uses, defined without any Windows header
// so that the engine and the windows build on Linux against the simulated desktop as well.
// Widths are those of 32-bit Windows: every handle, LONG, WPARAM and LPARAM is 32 bits.
#pragma once

#include <cstdint>

#include "platform/screen_geometry.h"

#if defined(_WIN32)
#define ORV_STDCALL __stdcall
#else
#define ORV_STDCALL
#endif

namespace orv {

using Hwnd = std::uint32_t;      // window handle; 0 means none (the whole screen for GetDC)
using Hdc = std::uint32_t;       // device context handle
using Colorref = std::uint32_t;  // 0x00BBGGRR
using Long = std::int32_t;       // LONG, LRESULT
using WParam = std::uint32_t;
using LParam = std::int32_t;

constexpr Colorref Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return Colorref{r} | (Colorref{g} << 8) | (Colorref{b} << 16);
}
constexpr Colorref CLR_INVALID = 0xFFFFFFFFu;

// mouse_event flags
constexpr std::uint32_t MOUSEEVENTF_LEFTDOWN = 0x0002;
constexpr std::uint32_t MOUSEEVENTF_LEFTUP = 0x0004;
constexpr std::uint32_t MOUSEEVENTF_RIGHTDOWN = 0x0008;
constexpr std::uint32_t MOUSEEVENTF_RIGHTUP = 0x0010;

// keybd_event flags
constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr std::uint32_t KEYEVENTF_KEYUP = 0x0002;

// virtual keys
constexpr std::uint8_t VK_TAB = 0x09;
constexpr std::uint8_t VK_SHIFT = 0x10;
constexpr std::uint8_t VK_CONTROL = 0x11;
constexpr std::uint8_t VK_MENU = 0x12;  // Alt
constexpr std::uint8_t VK_RETURN = 0x0D;
constexpr std::uint8_t VK_ESCAPE = 0x1B;
constexpr std::uint8_t VK_SPACE = 0x20;
constexpr std::uint8_t VK_END = 0x23;
constexpr std::uint8_t VK_HOME = 0x24;
constexpr std::uint8_t VK_LEFT = 0x25;
constexpr std::uint8_t VK_UP = 0x26;
constexpr std::uint8_t VK_RIGHT = 0x27;
constexpr std::uint8_t VK_DOWN = 0x28;
constexpr std::uint8_t VK_DELETE = 0x2E;
// The digit and letter keys are their characters' codes: '0' .. '9', 'A' .. 'Z'.
constexpr std::uint8_t VK_0 = 0x30;
constexpr std::uint8_t VK_9 = 0x39;
constexpr std::uint8_t VK_A = 0x41;
constexpr std::uint8_t VK_S = 0x53;
constexpr std::uint8_t VK_Z = 0x5A;

// hot keys
constexpr std::uint32_t MOD_ALT = 0x0001;
constexpr std::uint32_t MOD_CONTROL = 0x0002;
constexpr std::uint32_t MOD_SHIFT = 0x0004;
constexpr std::uint32_t MOD_WIN = 0x0008;
constexpr std::uint32_t MOD_NOREPEAT = 0x4000;  // a held key brings one WM_HOTKEY, not repeats

// window messages the portable code names
constexpr std::uint32_t WM_CLOSE = 0x0010;
constexpr std::uint32_t WM_COMMAND = 0x0111;
constexpr std::uint32_t WM_HOTKEY = 0x0312;
constexpr std::uint32_t BN_CLICKED = 0;

// SetWindowPos, GetAncestor
constexpr Hwnd HWND_TOP = 0;
constexpr Hwnd HWND_BOTTOM = 1;
constexpr Hwnd HWND_TOPMOST = static_cast<Hwnd>(-1);
constexpr Hwnd HWND_NOTOPMOST = static_cast<Hwnd>(-2);
constexpr std::uint32_t SWP_NOSIZE = 0x0001;
constexpr std::uint32_t SWP_NOMOVE = 0x0002;
constexpr std::uint32_t SWP_NOZORDER = 0x0004;
constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
constexpr std::uint32_t GA_ROOT = 2;  // GetAncestor: the top-level window

// message boxes
constexpr std::uint32_t MB_OK = 0;
constexpr std::uint32_t MB_OKCANCEL = 1;
constexpr std::uint32_t MB_ICONERROR = 16;  // the critical icon
constexpr std::uint32_t MB_ICONQUESTION = 32;
constexpr std::uint32_t MB_ICONEXCLAMATION = 48;
constexpr std::uint32_t MB_ICONINFORMATION = 64;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// system colours as the forms runtime names them (0x80000000 | COLOR_* index)
constexpr Colorref SystemColor(std::uint32_t index) { return 0x80000000u | index; }
constexpr bool IsSystemColor(Colorref c) { return (c & 0xFF000000u) == 0x80000000u; }
constexpr Colorref COLOR_ACTIVEBORDER = SystemColor(10);

}  // namespace orv
