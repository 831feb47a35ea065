#include "platform/x11/hot_key_watches.h"

#include <algorithm>
#include <array>

#include "platform/x11/virtual_keys.h"

namespace orv::x11 {
namespace {


struct ModifierRow {
  int mapIndex;  // the row of the server's modifier map
  std::uint32_t modifier;
};
// Alt is Mod1 and the Windows key Mod4 on every usual X keyboard map.
constexpr std::array<ModifierRow, 4> ModifierRows{{
    {ControlMapIndex, MOD_CONTROL},
    {ShiftMapIndex, MOD_SHIFT},
    {Mod1MapIndex, MOD_ALT},
    {Mod4MapIndex, MOD_WIN},
}};

}  // namespace

HotKeyWatches::HotKeyWatches(Display* display) : display_(display) {}

bool HotKeyWatches::Watch(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  const KeyCode keycode = KeyCodeOfVirtualKey(display_, vk);
  if (keycode == 0) return false;
  const bool taken = std::any_of(watched_.begin(), watched_.end(), [&](const Watched& w) {
    return w.window == window && w.id == id;
  });
  if (taken) return false;
  watched_.push_back({window, id, modifiers & ~MOD_NOREPEAT, vk, keycode});
  return true;
}

bool HotKeyWatches::Unwatch(Hwnd window, int id) {
  const auto before = watched_.size();
  std::erase_if(watched_, [&](const Watched& w) { return w.window == window && w.id == id; });
  return watched_.size() != before;
}

void HotKeyWatches::FollowKeyboardMapping() {
  for (Watched& w : watched_) w.keycode = KeyCodeOfVirtualKey(display_, w.vk);
}

std::uint32_t HotKeyWatches::HeldModifiers(
    KeyCode pressed, const std::function<bool(KeyCode)>& isDown) const {
  std::uint32_t held = 0;
  XModifierKeymap* map = XGetModifierMapping(display_);
  if (map == nullptr) return held;
  for (const ModifierRow& row : ModifierRows) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      const KeyCode key = map->modifiermap[row.mapIndex * map->max_keypermod + k];
      if (key != 0 && key != pressed && isDown(key)) held |= row.modifier;
    }
  }
  XFreeModifiermap(map);
  return held;
}

std::vector<HotKeyWatches::Watched> HotKeyWatches::Matches(
    KeyCode pressed, const std::function<bool(KeyCode)>& isDown) const {
  std::vector<Watched> matches;
  const bool watchedKey = std::any_of(
      watched_.begin(), watched_.end(),
      [&](const Watched& w) { return w.keycode != 0 && w.keycode == pressed; });
  if (!watchedKey) return matches;  // the modifier map is read only for a watched key
  const std::uint32_t held = HeldModifiers(pressed, isDown);
  for (const Watched& w : watched_) {
    if (w.keycode != 0 && w.keycode == pressed && w.modifiers == held) matches.push_back(w);
  }
  return matches;
}

}  // namespace orv::x11
