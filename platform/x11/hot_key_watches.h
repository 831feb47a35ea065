// Hot keys seen without being owned, for combinations another client has grabbed: the XInput2
// raw key events of the root window reach every client that selects them, whoever holds a
// grab, so a press of the combination's key while exactly its modifier keys are down (by
// the raw state of the keys) is the hot key, and the grabbing client still gets its key.
// Raw events carry key codes: after a change of the keyboard mapping each watch follows the
// key that types its symbol now (FollowKeyboardMapping).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win_types.h"

namespace orv::x11 {

class HotKeyWatches {
 public:
  struct Watched {
    Hwnd window = 0;
    int id = 0;
    std::uint32_t modifiers = 0;  // MOD_CONTROL, MOD_SHIFT, MOD_ALT, MOD_WIN as watched
    std::uint32_t vk = 0;
    KeyCode keycode = 0;  // 0 while no key of the mapping types it
  };

  explicit HotKeyWatches(Display* display);

  // False when the key has no X counterpart or the window already watches under this id.
  bool Watch(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk);
  bool Unwatch(Hwnd window, int id);

  // After a MappingNotify (and XRefreshKeyboardMapping): each watch on the key that types its
  // symbol now.
  void FollowKeyboardMapping();

  // The watches a key going down completes, with `isDown` telling which keys are down now.
  std::vector<Watched> Matches(KeyCode pressed, const std::function<bool(KeyCode)>& isDown) const;

 private:
  // The modifiers held, as RegisterHotKey names them, from the keys the server maps to them.
  std::uint32_t HeldModifiers(KeyCode pressed, const std::function<bool(KeyCode)>& isDown) const;

  Display* display_;
  std::vector<Watched> watched_;
};

}  // namespace orv::x11
