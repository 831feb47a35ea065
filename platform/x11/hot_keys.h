// Global hot keys as passive grabs of the root window (XGrabKey): the X server then sends the
// key combination to this program whichever window has the focus, and to no one else. The
// grab is taken once for each state of the lock keys (Caps Lock, Num Lock), which X counts as
// modifiers. A combination another program has grabbed already cannot be registered.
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

 private:
  void Grab(const HotKey& hotKey);
  void Ungrab(const HotKey& hotKey);
  std::vector<unsigned int> LockVariants() const;

  Display* display_;
  Window root_;
  unsigned int numLockMask_;
  std::vector<HotKey> registered_;
};

}  // namespace orv::x11
