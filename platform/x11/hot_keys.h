// Global hot keys as passive grabs of the root window (XGrabKey): the X server then sends the
// key combination to this program whichever window has the focus, and to no one else. The
// grab is taken once for each state of the lock keys (Caps Lock, Num Lock), which X counts as
// modifiers. A combination another program has grabbed already cannot be registered.
//
// A grab holds a key code, not a symbol: when the keyboard mapping changes (another layout
// chosen during a run), FollowKeyboardMapping moves each grab to the key that types the hot
// key's symbol now, and to the lock bits the new modifier map gives.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/win_types.h"

namespace orv::x11 {

class HotKeys {
 public:
  struct HotKey {
    Hwnd window = 0;
    int id = 0;
    std::uint32_t modifiers = 0;  // MOD_CONTROL, MOD_SHIFT, MOD_ALT as registered
    std::uint32_t vk = 0;
    KeyCode keycode = 0;
    unsigned int modifierMask = 0;  // the X modifiers of the combination, locks excluded
    bool grabbed = false;  // false while no key types it, or another program holds it there
  };

  explicit HotKeys(Display* display);
  ~HotKeys();  // gives back every grab still held
  HotKeys(const HotKeys&) = delete;
  HotKeys& operator=(const HotKeys&) = delete;

  // False when the key has no X counterpart, the id is taken for this window, the
  // combination is registered already, or another program holds it.
  bool Register(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk);
  bool Unregister(Hwnd window, int id);

  // The hot key a key event delivered to the root window belongs to (press or release).
  std::optional<HotKey> Match(const XKeyEvent& event) const;
  // Whether a key of the event's code is grabbed: the grab holds the keyboard until the key
  // is released, so its release comes here too, whatever modifiers are still held.
  bool IsGrabbedKey(const XKeyEvent& event) const;

  // After a MappingNotify (and XRefreshKeyboardMapping): every grab whose key code or lock bits
  // changed is given back and taken again on the key that types its symbol now. A hot key no
  // key types, or one another program holds on its new key, stays registered ungrabbed and is
  // grabbed again by a later mapping that allows it.
  void FollowKeyboardMapping();

 private:
  // Every lock variant; false when the server refused one (none of them is kept then).
  bool Grab(const HotKey& hotKey);
  void Ungrab(const HotKey& hotKey, unsigned int numLockMask);
  std::vector<unsigned int> LockVariants(unsigned int numLockMask) const;

  Display* display_;
  Window root_;
  unsigned int numLockMask_;
  std::vector<HotKey> registered_;
};

}  // namespace orv::x11
