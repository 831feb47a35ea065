// The seam through which a stand-in for the game lives on the simulated desktop: it hears the
// input that lands on the screen and paints the framebuffer as virtual time moves on.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/sim/framebuffer.h"
#include "platform/win_types.h"

namespace orv::sim {

enum class MouseButton { Left, Right };

class Scene {
 public:
  virtual ~Scene() = default;

  // A mouse button went down or up at the cursor (synthetic or the scripted user's).
  virtual void OnMouseButton(MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) {
    (void)button, (void)down, (void)at, (void)nowUs;
  }
  // A key went down or up (keybd_event flags: KEYEVENTF_KEYUP, KEYEVENTF_EXTENDEDKEY).
  virtual void OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) {
    (void)vk, (void)down, (void)flags, (void)nowUs;
  }
  virtual void OnCursorMove(ScreenPoint to, std::uint64_t nowUs) { (void)to, (void)nowUs; }

  // Virtual time has reached nowUs: bring the scene up to date and paint it. Called whenever
  // the clock moves and before every read of the screen; cheap when nothing changed.
  virtual void AdvanceTo(std::uint64_t nowUs, Framebuffer& screen) { (void)nowUs, (void)screen; }

  // The next moment after nowUs at which the scene changes by itself, so that the message
  // loop can stop there; nullopt when it only reacts to input.
  virtual std::optional<std::uint64_t> NextChangeUs(std::uint64_t nowUs) const {
    (void)nowUs;
    return std::nullopt;
  }
};

}  // namespace orv::sim
