// A desktop and form host that stand between the program and the simulated desktop and check
// the engine's rules at every call it makes of either (timer starts and stops, key and cursor
// reads included) and at every timer tick: how many of main's timers are enabled, that no timer
// handler runs inside itself, that the run state's 16-bit fields stay in range, that the Left
// arrow is released within the camera turn, and that nothing is sent while a stop notice is
// open. It also keeps the time of the program's last input, for measuring how fast a stop takes
// effect.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/main_form.h"
#include "platform/desktop_calls.h"
#include "platform/form_host_calls.h"
#include "platform/sim/sim_desktop.h"

namespace orv::soak {

// What the checks may take for granted in a run.
struct Expectations {
  // Start is pressed only while no other phase's timer runs, so at most one timer is enabled.
  bool startOnlyWhenIdle = true;
  // The pickaxe box keeps a number from 1 to 14, so a drop pass runs from it to slot 28.
  bool pickaxeTextValid = true;
};

// One broken rule, with the virtual time it was seen at.
struct Violation {
  std::uint64_t atUs = 0;
  std::string what;
};

// What the program did, counted by the backend.
struct ProgramCounts {
  std::uint64_t searches = 0;           // mining ticks that searched for the rock
  std::uint64_t fruitlessSearches = 0;  // searches that ended in the long camera turn
  std::uint64_t handOvers = 0;          // mining ticks that handed over to dropping
  std::uint64_t dropTicks = 0;
  std::uint64_t inputEvents = 0;  // cursor moves, button and key events sent
};

class CheckingBackend final : public DesktopForwarder, public FormHostForwarder {
 public:
  explicit CheckingBackend(sim::SimDesktop& sim);
  ~CheckingBackend() override;

  // The main window whose timers and run state are checked (its timers are told apart by their
  // addresses); null before it exists.
  void Watch(MainForm* main) { main_ = main; }
  void SetExpectations(const Expectations& expectations) { expectations_ = expectations; }

  const std::vector<Violation>& Violations() const { return violations_; }
  std::uint64_t ViolationCount() const { return violationCount_; }
  // Called at the first violation (to keep a picture of the screen at that moment).
  void OnFirstViolation(std::function<void()> callback) { onFirstViolation_ = std::move(callback); }

  // Records a broken rule seen by someone else (the scene, the scripted user).
  void Fail(std::string what);

  const ProgramCounts& Counts() const { return counts_; }
  // Virtual time of the program's last cursor move, button or key event; 0 before any.
  std::uint64_t LastInputUs() const { return lastInputUs_; }
  // Where the program last read a single pixel of the screen; nullopt before any.
  std::optional<ScreenPoint> LastPixelRead() const { return lastPixelRead_; }
  bool LeftArrowHeld() const { return leftArrowDownUs_.has_value(); }
  // A mining or drop tick is on the stack: it may still send input before a stop is handled,
  // since a hand-over to dropping and the drop tick never yield.
  bool MiningOrDropTickRunning() const;

  // --- what is checked beyond the rules of every call ------------------------------------
  // Program input: counted, timed, and refused while the stop notice is open. A cursor move,
  // like a pixel read, lies within the reach of every probe and menu position from the screen.
  int SetCursorPos(std::int32_t x, std::int32_t y) override;
  Colorref GetPixel(Hdc dc, std::int32_t x, std::int32_t y) override;
  void mouse_event(
      std::uint32_t flags, std::uint32_t dx, std::uint32_t dy, std::uint32_t data,
      std::uint32_t extraInfo) override;
  // Only the Left arrow, pressed and released around one camera turn.
  void keybd_event(
      std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uint32_t extraInfo) override;
  // Every tick passes through the checks.
  TimerId StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) override;
  // Whether the stop notice is open.
  int MessageBox(
      Hwnd owner, std::string_view textUtf8, std::string_view titleUtf8,
      std::uint32_t style) override;

 protected:
  void BeforeDesktopCall(DesktopCall call) override;
  void BeforeFormHostCall(FormHostCall call) override;

 private:
  class TimerProbe;
  friend class TimerProbe;

  // The timer of main behind a backend timer's events, or null for another window's timer.
  const forms::Timer* TimerOf(const TimerEvents* events) const;
  void BeforeTick(const forms::Timer& timer);
  void AfterTick(const forms::Timer& timer, bool ranHandler);

  // The rules that hold at every moment; `where` names the call for the message.
  void CheckMoment(std::string_view where);
  // Anything but Sleep between the Left arrow's press and its release breaks the camera turn.
  void CheckNotInsideCameraTurn(std::string_view where);
  void ProgramInput(std::string_view what);
  void CheckInReach(std::string_view what, std::int32_t x, std::int32_t y);

  sim::SimDesktop& sim_;
  MainForm* main_ = nullptr;
  Expectations expectations_;

  std::map<const TimerEvents*, std::unique_ptr<TimerProbe>> probes_;
  std::map<const forms::Timer*, bool> handlerRunning_;
  int openStopNotices_ = 0;
  std::optional<std::uint64_t> leftArrowDownUs_;

  ProgramCounts counts_;
  std::uint64_t lastInputUs_ = 0;
  std::optional<ScreenPoint> lastPixelRead_;
  std::vector<Violation> violations_;  // the first ones, in full
  std::uint64_t violationCount_ = 0;
  std::function<void()> onFirstViolation_;
};

}  // namespace orv::soak
