// Where a client window lies and in what state, and which client has the keyboard, asked the
// way the core protocol and ICCCM answer. A window may vanish between any two requests: every
// answer is made under an error trap, and a vanished window reads as unreadable or none.
#pragma once

#include <X11/Xlib.h>

#include "platform/screen_geometry.h"

namespace orv::x11 {

// The window's inside in root coordinates: its size from XGetGeometry, its top-left corner
// through XTranslateCoordinates (a window manager's frame moves the client with it). False
// when the window no longer exists.
bool ClientRectOnRoot(Display* display, Window window, PixelRect& rect);

// Whether the client's WM_STATE says IconicState: the window manager has minimised it.
bool IsIconicClient(Display* display, Window window);

// Whether the window carries WM_STATE: a client window that a window manager manages.
bool CarriesWmState(Display* display, Window window);

// The window that has the keyboard focus (XGetInputFocus); None when nothing has it or the
// focus follows the pointer over the root window.
Window FocusWindow(Display* display);

}  // namespace orv::x11
