#include "platform/x11/virtual_keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

#include "platform/win_types.h"

namespace orv::x11 {
namespace {

// Ties the shared header's VK_S to the letter range defined here: 0x41 + 18 = 0x53.
static_assert(VK_S == VK_A + ('s' - 'a'));

constexpr std::array<std::pair<unsigned, KeySym>, 14> NamedKeys{{
    {VK_TAB, XK_Tab},
    {VK_RETURN, XK_Return},
    {VK_SHIFT, XK_Shift_L},
    {VK_CONTROL, XK_Control_L},
    {VK_MENU, XK_Alt_L},
    {VK_ESCAPE, XK_Escape},
    {VK_SPACE, XK_space},
    {VK_END, XK_End},
    {VK_HOME, XK_Home},
    {VK_LEFT, XK_Left},
    {VK_UP, XK_Up},
    {VK_RIGHT, XK_Right},
    {VK_DOWN, XK_Down},
    {VK_DELETE, XK_Delete},
}};

}  // namespace

KeySym KeySymOfVirtualKey(unsigned vk) {
  // Letters give the lower-case symbol, the one a key carries without Shift; Shift is handled as a
  // separate key or modifier. 0x53 is offset 18, which gives XK_s.
  if (vk >= VK_A && vk <= VK_Z) return XK_a + (vk - VK_A);
  if (vk >= VK_0 && vk <= VK_9) return XK_0 + (vk - VK_0);
  for (const auto& [virtualKey, symbol] : NamedKeys) {
    if (virtualKey == vk) return symbol;
  }
  return NoSymbol;
}

KeyCode KeyCodeOfVirtualKey(Display* display, unsigned vk) {
  const KeySym symbol = KeySymOfVirtualKey(vk);
  return symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
}

}  // namespace orv::x11
