// The simulated desktop's input: the cursor, synthetic and scripted mouse and keys, the async
// key state, global hot keys and watches of hot keys another program holds.
#include <algorithm>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"

namespace orv::sim {
namespace {

// The cast is needed because 0x8000 lies outside the positive range of a signed 16-bit value; the
// answer for a key that is down is therefore negative.
constexpr std::int16_t AsyncDownBit = static_cast<std::int16_t>(0x8000);
constexpr std::int16_t AsyncPressedBit = 0x0001;

// The modifier keys, each with its left and right variants.
struct ModifierKeys {
  std::uint32_t modifier;
  std::uint8_t keys[3];
};
// The last entry has only two different keys, so its third slot repeats the first. That changes
// nothing, as KeyEvent merges the keys of an entry with OR.
constexpr ModifierKeys Modifiers[] = {
    {MOD_CONTROL, {VK_CONTROL, 0xA2, 0xA3}},
    {MOD_SHIFT, {VK_SHIFT, 0xA0, 0xA1}},
    {MOD_ALT, {VK_MENU, 0xA4, 0xA5}},
    {MOD_WIN, {0x5B, 0x5C, 0x5B}},
};

}  // namespace

void SimDesktop::SetCursorReadable(bool readable) {
  Record(CallText("SetCursorReadable", readable ? 1 : 0));
  state_->cursorReadable = readable;
}

// Fails with 0 and leaves the point untouched while the cursor cannot be read. A null point also
// answers 0, though the position is still logged.
int SimDesktop::GetCursorPos(ScreenPoint* point) {
  if (!state_->cursorReadable) {
    Record("GetCursorPos() = failed");
    return 0;
  }
  if (point != nullptr) *point = state_->cursor;
  Record(
      "GetCursorPos() = " + std::to_string(state_->cursor.x) + ", " +
      std::to_string(state_->cursor.y));
  return point != nullptr ? 1 : 0;
}

int SimDesktop::SetCursorPos(std::int32_t x, std::int32_t y) {
  State& s = *state_;
  // The log keeps the point asked for; the cursor and the scene get the one moved onto the
  // monitors, which may differ.
  Record(CallText("SetCursorPos", x, y));
  // Like the real cursor, it stays on the monitors.
  s.cursor = OnNearestMonitor(MonitorRects(), {x, y});
  if (s.scene != nullptr) s.scene->OnCursorMove(s.cursor, s.nowUs);
  return 1;
}

void SimDesktop::UserMoveCursor(std::int32_t x, std::int32_t y) {
  State& s = *state_;
  Record(CallText("UserMoveCursor", x, y));
  s.cursor = OnNearestMonitor(MonitorRects(), {x, y});
  if (s.scene != nullptr) s.scene->OnCursorMove(s.cursor, s.nowUs);
}

void SimDesktop::mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo) {
  State& s = *state_;
  Record(CallText("mouse_event", flags, dx, dy, data, extraInfo));
  // Without a scene nothing can hear the buttons, but the call is already in the log.
  if (s.scene == nullptr) return;
  // One call may carry several button events; they happen in this order.
  struct ButtonEvent {
    std::uint32_t flag;
    MouseButton button;
    bool down;
  };
  // Flags of 6, left down and left up together, give the scene a press and then a release at the
  // same virtual time. Both land at the current cursor: dx and dy are logged and do not move it.
  constexpr ButtonEvent Events[] = {
      {MOUSEEVENTF_LEFTDOWN, MouseButton::Left, true},
      {MOUSEEVENTF_LEFTUP, MouseButton::Left, false},
      {MOUSEEVENTF_RIGHTDOWN, MouseButton::Right, true},
      {MOUSEEVENTF_RIGHTUP, MouseButton::Right, false},
  };
  for (const ButtonEvent& event : Events) {
    if ((flags & event.flag) != 0)
      s.scene->OnMouseButton(event.button, event.down, s.cursor, s.nowUs);
  }
}

void SimDesktop::keybd_event(
    std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  Record(CallText("keybd_event", vk, scan, flags, extraInfo));
  // The flags decide the direction and also go on to the scene unchanged, so it can tell an
  // extended key.
  KeyEvent(vk, (flags & KEYEVENTF_KEYUP) == 0, flags);
}

void SimDesktop::UserKeyDown(std::uint8_t vk) {
  Record(CallText("UserKeyDown", vk));
  KeyEvent(vk, true, 0);
}

void SimDesktop::UserKeyUp(std::uint8_t vk) {
  Record(CallText("UserKeyUp", vk));
  // Passes the flag a synthetic release would carry, so the scene sees both kinds alike.
  KeyEvent(vk, false, KEYEVENTF_KEYUP);
}

void SimDesktop::UserPressKey(std::uint8_t vk) {
  UserKeyDown(vk);
  UserKeyUp(vk);
}

void SimDesktop::UserPressCtrlS() {
  // CTRL must go down before S, because KeyEvent looks at the modifiers held when the S press
  // arrives.
  UserKeyDown(VK_CONTROL);
  UserKeyDown(VK_S);
  UserKeyUp(VK_S);
  UserKeyUp(VK_CONTROL);
}

// The shared path of synthetic and scripted keys. A press is offered to the program's hot keys,
// then to the watches, then to another program's hot keys, and last to the scene. A release skips
// all these and goes straight to the scene, even when its press was taken as a hot key.
void SimDesktop::KeyEvent(std::uint8_t vk, bool down, std::uint32_t flags) {
  State& s = *state_;
  // The key state changes before any hot key is looked up, so a press that a hot key takes still
  // shows as down in GetAsyncKeyState.
  s.keyDown[vk] = down;
  // Stays set after the key is released, so that a short press between two polls is not missed.
  if (down) s.pressedSinceQuery[vk] = true;
  if (down) {
    // A key going down with exactly a hot key's modifiers held is that hot key: its window
    // gets WM_HOTKEY and the key press goes nowhere else.
    std::uint32_t held = 0;
    for (const ModifierKeys& m : Modifiers) {
      for (std::uint8_t key : m.keys) {
        // The key being pressed does not count as its own modifier. Any variant of the others is
        // enough: with the left CTRL down, pressing S gives held = MOD_CONTROL.
        if (key != vk && s.keyDown[key]) held |= m.modifier;
      }
    }
    // Modifiers in the low word, key in the high word, as WM_HOTKEY carries them: CTRL+S gives
    // 0x00530002.
    const auto lParam = static_cast<LParam>(held | (std::uint32_t{vk} << 16));
    for (const HotKey& hotKey : s.hotKeys) {
      // MOD_NOREPEAT is an option and not a held key, so it is masked out before comparing. The
      // match is exact: CTRL+SHIFT+S does not fire CTRL+S.
      if (hotKey.vk == vk && (hotKey.modifiers & ~MOD_NOREPEAT) == held) {
        PostMessageToWindow(hotKey.window, WM_HOTKEY, static_cast<WParam>(hotKey.id), lParam);
        // Stopping at the first match loses none, since RegisterHotKey refuses a combination that
        // is already registered.
        return;
      }
    }
    // A watch sees the key and lets it go on, to the program holding it or to the focus.
    for (const HotKey& watch : s.hotKeyWatches) {
      // There is no return here: several watches may hear one press, and the foreign hot key or
      // the scene still gets it.
      if (watch.vk == vk && (watch.modifiers & ~MOD_NOREPEAT) == held)
        PostMessageToWindow(watch.window, WM_HOTKEY, static_cast<WParam>(watch.id), lParam);
    }
    // These keys are stored without MOD_NOREPEAT, so the held modifiers can be looked up directly.
    if (auto foreign = s.foreignHotKeys.find({held, vk}); foreign != s.foreignHotKeys.end()) {
      ++foreign->second;  // another program's hot key
      return;
    }
  }
  if (s.scene != nullptr) s.scene->OnKey(vk, down, flags, s.nowUs);
}

std::int16_t SimDesktop::GetAsyncKeyState(int vk) {
  State& s = *state_;
  // The key arrays are indexed by codes 0 to 255; any other code answers 0 and changes nothing.
  if (vk < 0 || vk > 255) return 0;
  const auto key = static_cast<std::size_t>(vk);
  std::int16_t result = 0;
  if (s.keyDown[key]) result = static_cast<std::int16_t>(result | AsyncDownBit);
  if (s.pressedSinceQuery[key]) result = static_cast<std::int16_t>(result | AsyncPressedBit);
  // Asking clears the pressed bit but not the down bit. A key held across two polls answers -32767
  // and then -32768; one pressed and released before the first poll answers 1 and then 0.
  s.pressedSinceQuery[key] = false;
  // Polled every 100 ms: only the answers that say something are worth a line.
  if (result != 0) Record(CallText("GetAsyncKeyState", vk) + " = " + std::to_string(result));
  return result;
}

std::int16_t SimDesktop::KeyDown(std::uint8_t vk) const { return state_->keyDown[vk] ? 1 : 0; }

int SimDesktop::RegisterHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  State& s = *state_;
  const std::uint32_t plain = modifiers & ~MOD_NOREPEAT;
  // Refused when the combination is held by another program or by any window of this one, with
  // MOD_NOREPEAT left out of the comparison. The id is not compared.
  const bool taken = s.foreignHotKeys.count({plain, vk}) != 0 ||
                     std::any_of(s.hotKeys.begin(), s.hotKeys.end(), [&](const HotKey& h) {
                       return h.vk == vk && (h.modifiers & ~MOD_NOREPEAT) == plain;
                     });
  if (!taken) s.hotKeys.push_back(HotKey{window, id, modifiers, vk});
  const int result = taken ? 0 : 1;
  Record(CallText("RegisterHotKey", window, id, modifiers, vk) + " = " + std::to_string(result));
  return result;
}

int SimDesktop::UnregisterHotKey(Hwnd window, int id) {
  State& s = *state_;
  const auto before = s.hotKeys.size();
  std::erase_if(s.hotKeys, [&](const HotKey& h) { return h.window == window && h.id == id; });
  const int result = s.hotKeys.size() != before ? 1 : 0;
  Record(CallText("UnregisterHotKey", window, id) + " = " + std::to_string(result));
  return result;
}

int SimDesktop::WatchHotKey(Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  State& s = *state_;
  // Unlike RegisterHotKey, this compares the window and id and not the combination, so a
  // combination that is registered or held elsewhere can still be watched.
  const bool taken = std::any_of(
      s.hotKeyWatches.begin(), s.hotKeyWatches.end(),
      [&](const HotKey& h) { return h.window == window && h.id == id; });
  const bool watched = s.hotKeyWatchesWork && !taken;
  if (watched) s.hotKeyWatches.push_back(HotKey{window, id, modifiers, vk});
  const int result = watched ? 1 : 0;
  Record(CallText("WatchHotKey", window, id, modifiers, vk) + " = " + std::to_string(result));
  return result;
}

int SimDesktop::UnwatchHotKey(Hwnd window, int id) {
  State& s = *state_;
  const auto before = s.hotKeyWatches.size();
  std::erase_if(s.hotKeyWatches, [&](const HotKey& h) { return h.window == window && h.id == id; });
  const int result = s.hotKeyWatches.size() != before ? 1 : 0;
  Record(CallText("UnwatchHotKey", window, id) + " = " + std::to_string(result));
  return result;
}

bool SimDesktop::IsHotKeyWatched(Hwnd window, int id) const {
  return std::any_of(
      state_->hotKeyWatches.begin(), state_->hotKeyWatches.end(),
      [&](const HotKey& h) { return h.window == window && h.id == id; });
}

// Affects later calls of WatchHotKey only; watches already set keep hearing their keys.
void SimDesktop::RefuseHotKeyWatches() { state_->hotKeyWatchesWork = false; }

int SimDesktop::AcceptHotKeyCommand(
    Hwnd window, int id, std::uint32_t modifiers, std::uint32_t vk) {
  State& s = *state_;
  // A second call for the same window and id replaces the first, so one run of the switch posts
  // one message for the pair.
  std::erase_if(
      s.hotKeyCommands, [&](const HotKey& h) { return h.window == window && h.id == id; });
  s.hotKeyCommands.push_back(HotKey{window, id, modifiers, vk});
  Record(CallText("AcceptHotKeyCommand", window, id, modifiers, vk) + " = 1");
  return 1;
}

int SimDesktop::RefuseHotKeyCommand(Hwnd window, int id) {
  State& s = *state_;
  const auto before = s.hotKeyCommands.size();
  std::erase_if(
      s.hotKeyCommands, [&](const HotKey& h) { return h.window == window && h.id == id; });
  const int result = s.hotKeyCommands.size() != before ? 1 : 0;
  Record(CallText("RefuseHotKeyCommand", window, id) + " = " + std::to_string(result));
  return result;
}

bool SimDesktop::UserRunsHotKeyCommand() {
  State& s = *state_;
  // Posted, as the switch's program sends it from outside and goes.
  for (const HotKey& command : s.hotKeyCommands) {
    PostMessageToWindow(
        command.window, WM_HOTKEY, static_cast<WParam>(command.id),
        static_cast<LParam>((command.modifiers & ~MOD_NOREPEAT) | (command.vk << 16)));
  }
  return !s.hotKeyCommands.empty();
}

bool SimDesktop::AcceptsHotKeyCommand(Hwnd window, int id) const {
  return std::any_of(
      state_->hotKeyCommands.begin(), state_->hotKeyCommands.end(),
      [&](const HotKey& h) { return h.window == window && h.id == id; });
}

int SimDesktop::ForeignHotKeyPresses(std::uint32_t modifiers, std::uint32_t vk) const {
  const auto foreign = state_->foreignHotKeys.find({modifiers & ~MOD_NOREPEAT, vk});
  // 0 means either that the combination is not held or that it has had no presses.
  return foreign != state_->foreignHotKeys.end() ? foreign->second : 0;
}

bool SimDesktop::IsHotKeyRegistered(Hwnd window, int id) const {
  return std::any_of(state_->hotKeys.begin(), state_->hotKeys.end(), [&](const HotKey& h) {
    return h.window == window && h.id == id;
  });
}

void SimDesktop::HoldForeignHotKey(std::uint32_t modifiers, std::uint32_t vk) {
  // Holding a combination again keeps its count of presses. If the program has registered the same
  // one, KeyEvent finds the program's first and this count does not rise.
  state_->foreignHotKeys.try_emplace({modifiers & ~MOD_NOREPEAT, vk}, 0);
}

void SimDesktop::ReleaseForeignHotKey(std::uint32_t modifiers, std::uint32_t vk) {
  // The count goes with the entry, so holding the combination again later starts from 0.
  state_->foreignHotKeys.erase({modifiers & ~MOD_NOREPEAT, vk});
}

}  // namespace orv::sim
