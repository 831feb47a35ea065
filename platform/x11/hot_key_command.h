// The hot key pressed from outside on X11: how a program that runs takes a hot key command
// (a selection of the display, owned by a window of its own that is never shown and names the
// process and host it belongs to) and how another copy of it, started with the stop switch,
// sends one (a client message to that window). Selections are per display, and a display
// belongs to its user: the sender checks the owner's process is the same user's when it can
// see that process (on the same host, outside a sandbox). Whoever can reach the display could
// press CTRL+S there anyway, which is all the command does.
#pragma once

#include <X11/Xlib.h>

namespace orv::x11 {

// Takes the command for `owner` unless another client holds it: true when `owner` holds it.
bool OfferHotKeyCommand(Display* display, Window owner);
// Gives the command up, when `owner` holds it.
void WithdrawHotKeyCommand(Display* display, Window owner);
// Whether the event is a hot key command sent to `owner`.
bool IsHotKeyCommand(Display* display, const XEvent& event, Window owner);

enum class HotKeyCommandSent {
  Sent,           // the client that holds the command has it
  NobodyTakesIt,  // no program of ours takes it on the display
  AnotherUsers,   // the client that holds it runs as another user on this host: not sent
};
// Sends the hot key command to whoever holds it on the display, and waits for the server to
// have passed it on.
HotKeyCommandSent SendHotKeyCommand(Display* display);

}  // namespace orv::x11
