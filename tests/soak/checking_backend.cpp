#include "checking_backend.h"

#include <string>
#include <utility>

namespace orv::soak {
namespace {

// The camera turns the engine makes: after a mined rock and after a search without result.
constexpr std::uint64_t ShortTurnUs = 20'000;
constexpr std::uint64_t LongTurnUs = 255'000;

// Every probe and menu position, and so every pixel the program reads and every point it moves
// the cursor to, lies within this reach of a point on the screen.
constexpr std::int32_t ProbeReachPx = 361;

constexpr std::int16_t LastDropSlotAfterPass = 28;
constexpr std::size_t ViolationsKept = 50;

// Every notice of a stop begins so: CTRL+S's and the fail-safe corner's "Orveling stopped.", and
// the ones that say the game's window is gone or covered.
constexpr std::string_view StopNoticeStart = "Orveling stopped";

// Clears a flag when its scope ends, also when ProgramEnded passes through.
struct FlagGuard {
  bool& flag;
  explicit FlagGuard(bool& f) : flag(f) { flag = true; }
  ~FlagGuard() { flag = false; }
};
struct CountGuard {
  int& count;
  explicit CountGuard(int& c) : count(c) { ++count; }
  ~CountGuard() { --count; }
};

}  // namespace

// Stands in for a timer's events at the desktop: every tick passes through the checks.
class CheckingBackend::TimerProbe final : public TimerEvents {
 public:
  TimerProbe(CheckingBackend& owner, TimerEvents* inner) : owner_(owner), inner_(inner) {}
  void OnTick() override {
    const forms::Timer* timer = owner_.TimerOf(inner_);
    if (timer == nullptr) {
      inner_->OnTick();
      return;
    }
    owner_.BeforeTick(*timer);
    bool& running = owner_.handlerRunning_[timer];
    if (running) {
      // A tick while its own handler is on the stack must be dropped, not run.
      const std::uint64_t droppedBefore = timer->DroppedTicks();
      const bool enabledBefore = timer->Enabled();
      inner_->OnTick();
      if (enabledBefore && timer->DroppedTicks() == droppedBefore) {
        owner_.Fail(std::string(timer->Name()) + "'s handler ran nested inside itself");
      }
      return;
    }
    const bool willRun = timer->Enabled();
    {
      FlagGuard guard(running);
      inner_->OnTick();
    }
    owner_.AfterTick(*timer, willRun);
  }

 private:
  CheckingBackend& owner_;
  TimerEvents* inner_;
};

CheckingBackend::CheckingBackend(sim::SimDesktop& sim)
    : DesktopForwarder(sim), FormHostForwarder(sim), sim_(sim) {}
CheckingBackend::~CheckingBackend() = default;

const forms::Timer* CheckingBackend::TimerOf(const TimerEvents* events) const {
  if (main_ == nullptr) return nullptr;
  // A timer is its own events (its only base), so the two addresses are the same.
  const void* address = events;
  for (const forms::Timer* timer :
       {&main_->MainTimer1, &main_->MainTimer2, &main_->Subtimer1, &main_->Subtimer2}) {
    if (static_cast<const void*>(timer) == address) return timer;
  }
  return nullptr;
}

bool CheckingBackend::MiningOrDropTickRunning() const {
  if (main_ == nullptr) return false;
  for (const forms::Timer* timer : {&main_->MainTimer1, &main_->MainTimer2}) {
    const auto running = handlerRunning_.find(timer);
    if (running != handlerRunning_.end() && running->second) return true;
  }
  return false;
}

void CheckingBackend::BeforeTick(const forms::Timer& timer) {
  (void)timer;
  CheckNotInsideCameraTurn("a timer tick");
  CheckMoment("a timer tick");
}

void CheckingBackend::AfterTick(const forms::Timer& timer, bool ranHandler) {
  CheckMoment("the end of a timer tick");
  if (!ranHandler) return;
  if (&timer == &main_->MainTimer1) {
    if (main_->MainTimer2.Enabled()) {
      ++counts_.handOvers;
    } else {
      ++counts_.searches;
    }
  } else if (&timer == &main_->MainTimer2) {
    ++counts_.dropTicks;
  }
}

void CheckingBackend::CheckMoment(std::string_view where) {
  if (main_ == nullptr) return;
  auto at = [where] { return " at " + std::string(where); };
  const bool enabled[] = {
      main_->MainTimer1.Enabled(), main_->MainTimer2.Enabled(), main_->Subtimer1.Enabled(),
      main_->Subtimer2.Enabled()};
  int count = 0;
  for (bool on : enabled) count += on ? 1 : 0;
  if (count > 1) {
    // Start enables Subtimer1 beside whatever runs; nothing else may add a second timer.
    const bool startException = !expectations_.startOnlyWhenIdle && count == 2 && enabled[2];
    if (!startException) {
      Fail(
          std::to_string(count) + " timers enabled" + at() + " (MainTimer1 " +
          std::to_string(enabled[0]) + ", MainTimer2 " + std::to_string(enabled[1]) +
          ", Subtimer1 " + std::to_string(enabled[2]) + ", Subtimer2 " +
          std::to_string(enabled[3]) + ")");
    }
  }

  const std::int16_t dropSlot = main_->Run().DropSlot;
  if (expectations_.pickaxeTextValid && (dropSlot < 0 || dropSlot > LastDropSlotAfterPass)) {
    Fail("DropSlot " + std::to_string(dropSlot) + at());
  }
}

void CheckingBackend::CheckInReach(std::string_view what, std::int32_t x, std::int32_t y) {
  const PixelRect screen = sim_.ScreenRect();
  auto inReach = [](std::int32_t v, std::int32_t low, std::int32_t high) {
    return v >= low - ProbeReachPx && v < high + ProbeReachPx;
  };
  if (!inReach(x, screen.left, screen.right) || !inReach(y, screen.top, screen.bottom)) {
    Fail(
        std::string(what) + " at (" + std::to_string(x) + ", " + std::to_string(y) +
        ") out of reach");
  }
}

void CheckingBackend::CheckNotInsideCameraTurn(std::string_view where) {
  if (leftArrowDownUs_) Fail(std::string(where) + " while the Left arrow is held");
}

void CheckingBackend::ProgramInput(std::string_view what) {
  ++counts_.inputEvents;
  lastInputUs_ = sim_.NowUs();
  if (openStopNotices_ > 0) Fail(std::string(what) + " while the stop notice is open");
}

void CheckingBackend::Fail(std::string what) {
  ++violationCount_;
  if (violations_.size() < ViolationsKept)
    violations_.push_back(Violation{sim_.NowUs(), std::move(what)});
  if (violationCount_ == 1 && onFirstViolation_) onFirstViolation_();
}

// --- the rules of every call --------------------------------------------------------------

void CheckingBackend::BeforeDesktopCall(DesktopCall call) {
  const std::string_view name = NameOf(call);
  // A camera turn is a press, a Sleep and a release; keybd_event checks the press and release.
  if (call != DesktopCall::Sleep && call != DesktopCall::keybd_event)
    CheckNotInsideCameraTurn(name);
  CheckMoment(name);
}

void CheckingBackend::BeforeFormHostCall(FormHostCall call) {
  const std::string_view name = NameOf(call);
  CheckNotInsideCameraTurn(name);
  CheckMoment(name);
}

// --- calls with checks of their own ----------------------------------------------------------

int CheckingBackend::SetCursorPos(std::int32_t x, std::int32_t y) {
  ProgramInput("a cursor move");
  CheckInReach("a cursor move", x, y);
  return DesktopForwarder::SetCursorPos(x, y);
}

Colorref CheckingBackend::GetPixel(Hdc dc, std::int32_t x, std::int32_t y) {
  CheckInReach("a pixel read", x, y);
  lastPixelRead_ = ScreenPoint{x, y};
  return DesktopForwarder::GetPixel(dc, x, y);
}

void CheckingBackend::mouse_event(
    std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
    std::uint32_t extraInfo) {
  ProgramInput("a mouse button");
  DesktopForwarder::mouse_event(flags, dx, dy, data, extraInfo);
}

void CheckingBackend::keybd_event(
    std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) {
  ProgramInput("a key event");
  const bool release = (flags & KEYEVENTF_KEYUP) != 0;
  if (vk != VK_LEFT) {
    Fail("a key other than the Left arrow: " + std::to_string(vk));
  } else if (!release) {
    CheckNotInsideCameraTurn("a second Left arrow press");
    leftArrowDownUs_ = sim_.NowUs();
  } else if (!leftArrowDownUs_) {
    Fail("the Left arrow released without a press");
  } else {
    const std::uint64_t heldUs = sim_.NowUs() - *leftArrowDownUs_;
    if (heldUs != ShortTurnUs && heldUs != LongTurnUs) {
      Fail("the Left arrow held for " + std::to_string(heldUs) + " us");
    }
    if (heldUs == LongTurnUs) ++counts_.fruitlessSearches;
    leftArrowDownUs_.reset();
  }
  DesktopForwarder::keybd_event(vk, scan, flags, extraInfo);
}

TimerId CheckingBackend::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  // One probe per timer, kept for the whole run: a handler may stop its own timer while the
  // probe is still on the stack.
  std::unique_ptr<TimerProbe>& probe = probes_[events];
  if (!probe) probe = std::make_unique<TimerProbe>(*this, events);
  return FormHostForwarder::StartTimer(owner, intervalMs, probe.get());
}

int CheckingBackend::MessageBox(
    Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8, std::uint32_t style) {
  if (textUtf8.substr(0, StopNoticeStart.size()) != StopNoticeStart)
    return FormHostForwarder::MessageBox(owner, textUtf8, titleUtf8, style);
  // The notice counts as open from the moment it is asked for: no input may come with it.
  CountGuard open(openStopNotices_);
  return FormHostForwarder::MessageBox(owner, textUtf8, titleUtf8, style);
}

}  // namespace orv::soak
