#include "platform/x11/hot_keys.h"

#include <X11/keysym.h>

#include <algorithm>

#include "platform/x11/virtual_keys.h"
#include "platform/x11/x11_error_trap.h"

namespace orv::x11 {
namespace {

constexpr std::uint32_t KnownModifiers = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN | MOD_NOREPEAT;
// Where X keeps Num Lock when the modifier map does not say.
constexpr unsigned int UsualNumLockMask = Mod2Mask;
constexpr int ModifierCount = 8;

// MOD_NOREPEAT passes the KnownModifiers test but sets no bit here, so two combinations that
// differ only in it count as the same one. MOD_CONTROL | MOD_SHIFT gives 4 | 1 = 5.
unsigned int XModifiersOf(std::uint32_t modifiers) {
  unsigned int mask = 0;
  if ((modifiers & MOD_CONTROL) != 0) mask |= ControlMask;
  if ((modifiers & MOD_SHIFT) != 0) mask |= ShiftMask;
  if ((modifiers & MOD_ALT) != 0) mask |= Mod1Mask;
  if ((modifiers & MOD_WIN) != 0) mask |= Mod4Mask;
  return mask;
}

// The modifier bit the server has given Num Lock.
unsigned int NumLockMaskOf(Display* display) {
  const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(display);
  unsigned int mask = 0;
  // Unused slots of the modifier map hold keycode 0, so a keyboard without Num Lock would match
  // one of them; it takes the usual mask instead.
  if (map != nullptr && numLock != 0) {
    for (int modifier = 0; modifier < ModifierCount && mask == 0; ++modifier) {
      for (int k = 0; k < map->max_keypermod; ++k) {
        // The map is a flat array with max_keypermod keycodes for each modifier, and the row
        // number is the bit number: Num Lock found in row 4 gives 1 << 4 = 16, which is Mod2Mask.
        if (map->modifiermap[modifier * map->max_keypermod + k] == numLock) mask = 1u << modifier;
      }
    }
  }
  if (map != nullptr) XFreeModifiermap(map);
  return mask != 0 ? mask : UsualNumLockMask;
}

}  // namespace

HotKeys::HotKeys(Display* display)
    : display_(display), root_(DefaultRootWindow(display)), numLockMask_(NumLockMaskOf(display)) {}

HotKeys::~HotKeys() {
  for (const HotKey& hotKey : registered_) {
    if (hotKey.grabbed) Ungrab(hotKey, numLockMask_);
  }
  XFlush(display_);
}

std::vector<unsigned int> HotKeys::LockVariants(unsigned int numLockMask) const {
  return {0u, LockMask, numLockMask, LockMask | numLockMask};
}

bool HotKeys::Grab(const HotKey& hotKey) {
  // Another program's grab is refused with BadAccess, which arrives only once the server has
  // answered; then none of the variants is kept.
  int error = Success;
  {
    X11ErrorTrap trap(display_);
    for (unsigned int locks : LockVariants(numLockMask_)) {
      XGrabKey(
          display_, hotKey.keycode, hotKey.modifierMask | locks, root_, False, GrabModeAsync,
          GrabModeAsync);
    }
    error = trap.Check();
  }
  if (error == Success) return true;
  Ungrab(hotKey, numLockMask_);  // only grabs of this program are given back: the other's stays
  XFlush(display_);
  return false;
}

void HotKeys::Ungrab(const HotKey& hotKey, unsigned int numLockMask) {
  for (unsigned int locks : LockVariants(numLockMask))
    XUngrabKey(display_, hotKey.keycode, hotKey.modifierMask | locks, root_);
}

bool HotKeys::Register(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  if ((modifiers & ~KnownModifiers) != 0) return false;
  const KeyCode keycode = KeyCodeOfVirtualKey(display_, vk);
  if (keycode == 0) return false;
  HotKey hotKey{window, id, modifiers, vk, keycode, XModifiersOf(modifiers)};
  const bool taken = std::any_of(registered_.begin(), registered_.end(), [&](const HotKey& h) {
    return (h.window == window && h.id == id) ||
           (h.keycode == keycode && h.modifierMask == hotKey.modifierMask);
  });
  if (taken || !Grab(hotKey)) return false;
  hotKey.grabbed = true;
  registered_.push_back(hotKey);
  return true;
}

void HotKeys::FollowKeyboardMapping() {
  const unsigned int oldNumLockMask = numLockMask_;
  numLockMask_ = NumLockMaskOf(display_);
  std::vector<HotKey*> moved;
  for (HotKey& hotKey : registered_) {
    const KeyCode keycode = KeyCodeOfVirtualKey(display_, hotKey.vk);
    if (hotKey.grabbed && keycode == hotKey.keycode && numLockMask_ == oldNumLockMask) continue;
    moved.push_back(&hotKey);
    if (hotKey.grabbed) Ungrab(hotKey, oldNumLockMask);
    hotKey.keycode = keycode;
    hotKey.grabbed = false;
  }
  // Every old grab is given back before any new one is taken: two hot keys may swap keys.
  for (HotKey* hotKey : moved) {
    if (hotKey->keycode != 0) hotKey->grabbed = Grab(*hotKey);
  }
  XFlush(display_);
}

bool HotKeys::Unregister(Hwnd window, int id) {
  auto it = std::find_if(registered_.begin(), registered_.end(), [&](const HotKey& h) {
    return h.window == window && h.id == id;
  });
  if (it == registered_.end()) return false;
  if (it->grabbed) Ungrab(*it, numLockMask_);
  XFlush(display_);
  registered_.erase(it);
  return true;
}

std::optional<HotKeys::HotKey> HotKeys::Match(const XKeyEvent& event) const {
  if (event.window != root_) return std::nullopt;
  const unsigned int held = event.state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
  for (const HotKey& hotKey : registered_) {
    if (hotKey.grabbed && hotKey.keycode == event.keycode && hotKey.modifierMask == held)
      return hotKey;
  }
  return std::nullopt;
}

bool HotKeys::IsGrabbedKey(const XKeyEvent& event) const {
  return event.window == root_ && std::any_of(
                                      registered_.begin(), registered_.end(),
                                      [&](const HotKey& h) { return h.grabbed && h.keycode == event.keycode; });
}

}  // namespace orv::x11
