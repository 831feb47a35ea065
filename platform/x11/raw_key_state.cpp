#include "platform/x11/raw_key_state.h"

#include <X11/extensions/XInput2.h>

namespace orv::x11 {
namespace {

// From XInput 2.1 on, raw events reach every client that selects them, also while another
// client holds a grab: the stop key is seen that way when another program has it.
constexpr int NeededMajor = 2;
constexpr int NeededMinor = 1;

}  // namespace

RawKeyState::RawKeyState(Display* display) : display_(display) {
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!XQueryExtension(display_, "XInputExtension", &opcode, &firstEvent, &firstError)) return;
  int major = NeededMajor, minor = NeededMinor;
  if (XIQueryVersion(display_, &major, &minor) != Success) return;
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{};
  mask.deviceid = XIAllMasterDevices;
  mask.mask_len = sizeof bits;
  mask.mask = bits;
  if (XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1) != Success) return;
  XFlush(display_);
  opcode_ = opcode;
}

RawKeyState::HandledEvent RawKeyState::HandleEvent(const XEvent& event) {
  HandledEvent handled;
  if (opcode_ == 0 || event.type != GenericEvent || event.xcookie.extension != opcode_)
    return handled;
  if (event.xcookie.evtype != XI_RawKeyPress && event.xcookie.evtype != XI_RawKeyRelease)
    return handled;
  handled.taken = true;
  XGenericEventCookie cookie = event.xcookie;  // the event's data is fetched through a copy
  if (XGetEventData(display_, &cookie)) {
    const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
    if (raw->detail >= 0 && static_cast<std::size_t>(raw->detail) < KeyCodeCount) {
      const auto key = static_cast<std::size_t>(raw->detail);
      const bool pressed = cookie.evtype == XI_RawKeyPress;
      down_[key] = pressed;
      if (pressed) {
        pressedSinceQuery_[key] = true;
        handled.pressed = static_cast<KeyCode>(key);
      }
    }
    XFreeEventData(display_, &cookie);
  }
  return handled;
}

std::int16_t RawKeyState::Query(KeyCode keycode) {
  const std::size_t key = keycode;
  bool down = down_[key];
  if (opcode_ == 0) {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    // The key map holds one bit for each keycode, lowest bit first: keycode 38 is bit 6 of byte 4.
    down = (keys[key / 8] & (1 << (key % 8))) != 0;
  }
  std::int16_t state = 0;
  if (down) state = static_cast<std::int16_t>(state | DownNowBit);
  if (pressedSinceQuery_[key]) state = static_cast<std::int16_t>(state | PressedSinceQueryBit);
  // Clearing makes the press count once: a key held across two queries reads 0x8001 first and
  // 0x8000 after that.
  pressedSinceQuery_[key] = false;
  return state;
}

}  // namespace orv::x11
