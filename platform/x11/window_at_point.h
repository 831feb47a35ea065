// Windows of every client on the X server, asked the way the core protocol and ICCCM answer:
// which window lies under a point of the screen, which managed client window holds it, whether
// a window still exists, and which process made it. A window may vanish between any two
// requests (its program ends): every answer is made under an error trap, and a vanished window
// reads as none.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace orv::x11 {

// The deepest viewable window under a point of the root window, in stacking order (the top one
// where windows overlap); None over the bare root window and off the screen.
Window DeepestWindowAt(Display* display, int x, int y);

// The client window that holds a window: of its ancestors up to the top-level one (the child of
// the root window: a window manager's frame, or an unmanaged window) the first from the top that
// carries WM_STATE, else the frame's first descendant that carries it (a point on the frame's
// title bar), else the top-level window itself. None for the root window, None and a window that
// no longer exists.
Window ClientWindowOf(Display* display, Window window);

// Whether the window still exists (mapped or not).
bool WindowExists(Display* display, Window window);

// The process that made the window, from _NET_WM_PID on the window itself, else on its client
// window, else on the client's group leader (WM_CLIENT_LEADER); 0 when none of them says.
std::uint32_t ProcessIdOf(Display* display, Window window);

}  // namespace orv::x11
