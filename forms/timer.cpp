#include "forms/timer.h"

#include <algorithm>

#include "forms/form.h"
#include "platform/platform.h"

namespace orv::forms {

Timer::Timer(
    Form& owner, std::string_view name, std::uint32_t intervalMs, std::function<void()> handler)
    : owner_(owner), name_(name), intervalMs_(intervalMs), handler_(std::move(handler)) {
  owner_.timers_.push_back(this);
}

Timer::~Timer() {
  Stop();
  auto& timers = owner_.timers_;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    Start();
  } else {
    Stop();
  }
}

void Timer::SetInterval(std::uint32_t intervalMs) {
  intervalMs_ = intervalMs;
  if (enabled_) {
    Stop();
    Start();
  }
}

void Timer::Start() {
  if (intervalMs_ == 0) return;
  hostTimer_ = CurrentFormHost().StartTimer(owner_.hWnd(), intervalMs_, this);
}

void Timer::Stop() {
  if (hostTimer_ == 0) return;
  CurrentFormHost().StopTimer(hostTimer_);
  hostTimer_ = 0;
}

void Timer::OwnerUnloaded() {
  Stop();
  enabled_ = false;
}

void Timer::OnTick() {
  if (!enabled_) return;
  if (running_) {
    // The handler is yielding or has a message box open: this tick is dropped, never nested.
    ++droppedTicks_;
    return;
  }
  running_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{running_};
  handler_();
}

}  // namespace orv::forms
