#include "platform/x11/virtual_keys.h"

#include <X11/keysym.h>

#include <array>
#include <utility>

#include "platform/win_types.h"

namespace orv::x11 {
namespace {

constexpr unsigned VK_TAB = 0x09;
constexpr unsigned VK_SPACE = 0x20;
constexpr unsigned VK_END = 0x23;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_0 = 0x30;
constexpr unsigned VK_9 = 0x39;
constexpr unsigned VK_A = 0x41;
constexpr unsigned VK_Z = 0x5A;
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
    {0x2E, XK_Delete},  // VK_DELETE
}};

}  // namespace

KeySym KeySymOfVirtualKey(unsigned vk) {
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
