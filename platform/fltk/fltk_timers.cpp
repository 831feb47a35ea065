// The host's timers. Each is a timerfd of the monotonic clock, armed for the absolute time its
// next tick is due and watched by FLTK's loop like the X connection. Its times are ours, to the
// nanosecond: FLTK's own timeouts count a timeout added during another one's callback from when
// that one was due, and one added inside a nested loop from whenever the loop last looked at
// the clock.
#include "platform/fltk/fltk_form_host.h"

#include <FL/Fl.H>
#include <sys/timerfd.h>
#include <unistd.h>

#include <chrono>

namespace orv::fltk {

TimerId FltkFormHost::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  (void)owner;  // ticks are the owner's timer events whichever window carries them
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (fd < 0) return 0;  // as SetTimer failing: the timer never ticks
  const TimerId id = nextTimer_++;
  const auto interval = std::chrono::milliseconds(intervalMs);
  TimerEntry& timer = timers_[id] = TimerEntry{
      .events = events,
      .interval = interval,
      .fd = fd,
      .nextDue = std::chrono::steady_clock::now() + interval};
  ArmTimer(timer);
  Fl::add_fd(fd, FL_READ, TimerReadable, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  return id;
}

void FltkFormHost::StopTimer(TimerId timer) {
  const auto entry = timers_.find(timer);
  if (entry == timers_.end()) return;
  // A tick already due goes with its descriptor: disabling cancels it.
  Fl::remove_fd(entry->second.fd);
  close(entry->second.fd);
  timers_.erase(entry);
}

void FltkFormHost::ArmTimer(const TimerEntry& timer) {
  // steady_clock is CLOCK_MONOTONIC here, the clock the descriptor counts in.
  static_assert(std::chrono::steady_clock::is_steady);
  const auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::nanoseconds>(timer.nextDue.time_since_epoch());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  itimerspec due{};
  due.it_value.tv_sec = static_cast<time_t>(seconds.count());
  due.it_value.tv_nsec = static_cast<long>((sinceEpoch - seconds).count());
  timerfd_settime(timer.fd, TFD_TIMER_ABSTIME, &due, nullptr);
}

void FltkFormHost::TimerReadable(int fd, void* data) {
  FltkFormHost* self = RunningHost();
  std::uint64_t expirations = 0;
  // Nothing to read: the descriptor was re-armed or replaced since the loop saw it ready.
  if (read(fd, &expirations, sizeof expirations) != static_cast<ssize_t>(sizeof expirations))
    return;
  const auto id = static_cast<TimerId>(reinterpret_cast<std::uintptr_t>(data));
  const auto entry = self->timers_.find(id);
  if (entry == self->timers_.end() || entry->second.fd != fd) return;
  TimerEntry& timer = entry->second;
  // The next tick is due one interval after this one was, however long the handler takes; a
  // tick the loop could not run in time (the machine stalled for more than an interval) is not
  // made up for. One that falls due while the handler still runs is passed on when the handler
  // yields (the runtime's timer drops it) or, when it does not yield, right after it returns.
  const auto now = std::chrono::steady_clock::now();
  do {
    timer.nextDue += timer.interval;
  } while (timer.nextDue <= now);
  ArmTimer(timer);
  ++self->eventsHandled_;
  // The handler may stop the timer: nothing of it is touched afterwards.
  timer.events->OnTick();
}

}  // namespace orv::fltk
