// Windows of another process, seen through the Win32 API: finding Orveler's windows by their
// caption and a button they hold, their child controls, texts, styles and rectangles.
#pragma once

#include "platform/win32/windows_sdk.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::inspector {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// Which of Orveler's windows: "intro" and "main" share their caption and are told apart by a
// button of their own.
struct WindowKey {
  std::string_view name;
  std::wstring caption;
  std::wstring markerButton;
};
std::optional<WindowKey> KeyFor(std::string_view name);

// The visible top-level window that matches, or null.
HWND FindVisibleWindow(const WindowKey& key);
// Any top-level window that matches, visible or not, or null.
HWND FindAnyWindow(const WindowKey& key);

struct Child {
  HWND window = nullptr;
  int id = 0;
  std::wstring className;
  std::wstring text;
  LONG style = 0;
  LONG exStyle = 0;
  RECT rectInClient{};  // relative to the parent's client area
  bool visible = false;
};

// Every child control of a window (EnumChildWindows: top of the z-order first).
std::vector<Child> ChildrenOf(HWND window);

// A window's text, read with WM_GETTEXT (works across processes for edit controls too).
std::wstring TextOf(HWND window);

// The child control that has the keyboard focus in the window's thread.
HWND FocusedChild(HWND window);

}  // namespace orv::inspector
