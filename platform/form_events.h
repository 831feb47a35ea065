// What the forms runtime hears from its form host: a window's clicks, close requests and hot
// keys, and a periodic timer's ticks.
#pragma once

#include <cstdint>

namespace orv {

// What a window of the forms runtime hears from its host, translated from the window system's
// messages (WM_COMMAND, WM_CLOSE, WM_HOTKEY on Windows) as they are dispatched: in the loop,
// inside a yield or inside a message box's loop. Nothing reaches a window once it is destroyed.
class WindowEvents {
 public:
  virtual void OnControlClick(int controlId) = 0;  // a button was pressed
  virtual void OnCloseRequest() = 0;               // close box or system menu Close
  // One press of a hot key the window registered, watched or accepts from outside (the id the
  // desktop was given with it).
  virtual void OnHotKey(int id) = 0;
 protected:
  ~WindowEvents() = default;
};

// What a periodic timer hears from its host.
class TimerEvents {
 public:
  virtual void OnTick() = 0;

 protected:
  ~TimerEvents() = default;
};

// A running timer of the host; 0 is none.
using TimerId = std::uint32_t;

}  // namespace orv
