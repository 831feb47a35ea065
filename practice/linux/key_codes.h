// The keys the practice mine hears, as the Windows virtual keys and keybd_event flags the model
// takes: letters and digits are their upper-case characters, the arrows and the keys of the
// navigation block are extended keys.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv::practice {

struct VirtualKey {
  std::uint8_t vk = 0;  // 0: a key the model has no name for
  std::uint32_t flags = 0;
};

// An FLTK key number (Fl::event_key(): an X keysym, lower case for letters).
VirtualKey VirtualKeyOf(int fltkKey);

}  // namespace orv::practice
