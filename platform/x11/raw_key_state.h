// The state of the keyboard's keys as GetAsyncKeyState reports it, from XInput2 raw key
// events selected on the root window: every client sees those, whichever window has the
// focus, and no grab is taken, so the focused window (the game) still gets the key.
// Without XInput2 only the "down now" part is known, from the server's key map.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

namespace orv::x11 {

class RawKeyState {
 public:
  static constexpr std::int16_t DownNowBit = static_cast<std::int16_t>(0x8000);
  static constexpr std::int16_t PressedSinceQueryBit = 0x0001;

  explicit RawKeyState(Display* display);
  bool SeesRawEvents() const { return opcode_ != 0; }

  struct HandledEvent {
    bool taken = false;   // a raw key event of the root window; every other event is left alone
    KeyCode pressed = 0;  // the key that went down, 0 when none did
  };
  HandledEvent HandleEvent(const XEvent& event);
  // Whether the key is down now, by the raw events (no query is counted).
  bool IsDown(KeyCode keycode) const { return down_[keycode]; }
  // DownNowBit when the key is down, PressedSinceQueryBit when it went down since the last
  // query of that key; the query clears the latter.
  std::int16_t Query(KeyCode keycode);

 private:
  static constexpr std::size_t KeyCodeCount = 256;
  Display* display_;
  int opcode_ = 0;  // XInput's major opcode, 0 when the server has no XInput 2
  std::array<bool, KeyCodeCount> down_{};
  std::array<bool, KeyCodeCount> pressedSinceQuery_{};
};

}  // namespace orv::x11
