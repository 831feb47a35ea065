// What the window manager does for a top-level window, asked the way EWMH and ICCCM say:
// the topmost band (_NET_WM_STATE_ABOVE), minimising (WM_CHANGE_STATE through
// XIconifyWindow), activating (_NET_ACTIVE_WINDOW, which also restores a minimised window),
// and reading back what the manager made of it. Without a window manager the requests do
// nothing; the read-backs then report what the properties say, which is nothing.
#pragma once

#include <X11/Xlib.h>

namespace orv::x11 {

// Asks the window manager to put the window into the topmost band or take it out.
void SetAbove(Display* display, Window window, bool above);
// Asks the window manager to minimise the window.
void Iconify(Display* display, Window window);
// Asks the window manager to restore the window if it is minimised, raise it and give it the
// focus, as a task bar does when the user picks a window.
void Activate(Display* display, Window window);

// The window manager's record of the window: _NET_WM_STATE holds _NET_WM_STATE_ABOVE.
bool IsAbove(Display* display, Window window);
// WM_STATE says IconicState.
bool IsIconified(Display* display, Window window);
// WM_STATE says NormalState.
bool IsNormal(Display* display, Window window);

}  // namespace orv::x11
