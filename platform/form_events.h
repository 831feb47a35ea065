// What the forms runtime hears from its form host: a window's clicks and close requests, and
// a periodic timer's ticks.
#pragma once

#include <cstdint>

namespace orv {

// What a window of the forms runtime hears from its host. The host's own window procedure for
// a form (the one a replacement procedure chains to) translates messages into these calls.
class WindowEvents {
 public:
  virtual void OnControlClick(int controlId) = 0;  // a button was pressed
  virtual void OnCloseRequest() = 0;               // close box or system menu Close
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
