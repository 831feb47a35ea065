// Windows virtual-key codes as X key symbols: the keys the program presses, polls or grabs,
// and the other keys a user would expect those calls to understand.
#pragma once

#include <X11/Xlib.h>

namespace orv::x11 {

// NoSymbol for a virtual key that has no X counterpart here.
KeySym KeySymOfVirtualKey(unsigned vk);

// The key that types the virtual key's symbol in the keyboard mapping as the client knows it
// now (XRefreshKeyboardMapping brings that up to date after a MappingNotify); 0 when there is
// no X counterpart or no key of the mapping types it.
KeyCode KeyCodeOfVirtualKey(Display* display, unsigned vk);

}  // namespace orv::x11
