// How the X11 desktop names windows of every program by Hwnd. The program's own windows keep
// the handles of the form host's directory, small numbers counted from 1; any other X window
// is named by its X window id, which fits 32 bits (X ids have 29).
//
// The two ranges cannot meet: the X server hands each client a resource base of its client
// number shifted past the resource bits, at least 2^18 (the 2048-client limit leaves 18 bits),
// so every window a client makes has an id of at least that. The server's own windows (the
// root window) lie below it, and are not named at all (0).
#pragma once

#include <X11/Xlib.h>

#include "platform/win_types.h"
#include "platform/x11/x11_window_directory.h"

namespace orv::x11 {

constexpr Hwnd FirstXWindowHandle = Hwnd{1} << 18;

inline Hwnd HandleOfXWindow(X11WindowDirectory& directory, Window window) {
  if (window == None) return 0;
  if (const Hwnd ours = directory.WindowShowing(window)) return ours;
  return window >= FirstXWindowHandle ? static_cast<Hwnd>(window) : 0;
}

inline Window XWindowOfHandle(X11WindowDirectory& directory, Hwnd handle) {
  if (handle >= FirstXWindowHandle) return static_cast<Window>(handle);
  return handle == 0 ? None : static_cast<Window>(directory.XWindowOf(handle));
}

}  // namespace orv::x11
