// Windows virtual-key codes as X key symbols: the keys the program presses, polls or grabs,
// and the other keys a user would expect those calls to understand.
#pragma once

#include <X11/X.h>

namespace orv::x11 {

// NoSymbol for a virtual key that has no X counterpart here.
KeySym KeySymOfVirtualKey(unsigned vk);

}  // namespace orv::x11
