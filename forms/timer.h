// Periodic timers of a window: Enabled, Interval and the Timer event. The first tick comes one
// interval after enabling; a disabled timer never ticks; and a tick that falls due while the
// timer's own handler is still running (yielding, or inside a message box) is dropped, so a
// handler never runs nested inside itself. The next tick comes one interval later.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/form_events.h"

namespace orv::forms {

class Form;

class Timer : private TimerEvents {
 public:
  Timer(
      Form& owner, std::string_view name, std::uint32_t intervalMs, std::function<void()> handler);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::uint32_t Interval() const { return intervalMs_; }
  void SetInterval(std::uint32_t intervalMs);  // restarts the period when enabled; 0 never ticks

  std::string_view Name() const { return name_; }
  std::uint64_t DroppedTicks() const { return droppedTicks_; }

 private:
  friend class Form;
  void OnTick() override;
  void Start();
  void Stop();
  void OwnerUnloaded();

  Form& owner_;
  std::string_view name_;
  std::uint32_t intervalMs_;
  std::function<void()> handler_;
  bool enabled_ = false;
  bool running_ = false;
  TimerId hostTimer_ = 0;
  std::uint64_t droppedTicks_ = 0;
};

}  // namespace orv::forms
