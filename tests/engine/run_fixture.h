// The engine fixture with main shown, plus what the calibration and stop tests share: message
// boxes answered by title, the phase as the four timers give it, and log helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine_fixture.h"

namespace orv::testing {

constexpr std::string_view StepOneTitle = "Tessik's ORVELER: Step ONE";
constexpr std::string_view StepTwoTitle = "Tessik's ORVELER: Step TWO";
constexpr std::string_view StopText = "Orveling stopped.";
constexpr std::string_view StopTitle = "Tessik's orveler";
constexpr forms::WindowState NormalState = forms::WindowState::Normal;
constexpr forms::WindowState MinimisedState = forms::WindowState::Minimized;

// The four timers' enabled flags, in the order the stop disables them.
struct TimerFlags {
  bool mainTimer1 = false, mainTimer2 = false, subtimer1 = false, subtimer2 = false;
  friend bool operator==(const TimerFlags&, const TimerFlags&) = default;
};

inline void PrintTo(const TimerFlags& f, std::ostream* os) {
  *os << "{MainTimer1 " << f.mainTimer1 << ", MainTimer2 " << f.mainTimer2 << ", Subtimer1 "
      << f.subtimer1 << ", Subtimer2 " << f.subtimer2 << "}";
}

// What the user sees of main at a moment (taken when a message box opens, or at the end).
struct WindowLook {
  forms::WindowState state = forms::WindowState::Normal;
  bool topmost = false;
  bool visible = false;
};

class RunTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sim.SetMessageBoxPolicy([this](const sim::MessageBoxRecord& box) { return Answer(box); });
    main->Show();
    window = main->hWnd();
    // A test that begins at step two finds the rock of an earlier step one on the game.
    RockSampledOn(*main, game);
    sim.ClearLog();
  }

  // Boxes are answered by title; a box not named here gets OK after 1000 ms. The look of
  // main and the timers are recorded as each box opens.
  sim::MessageBoxAnswer Answer(const sim::MessageBoxRecord& box) {
    looksAtOpen.push_back(Look());
    timersAtOpen.push_back(Timers());
    auto it = answers.find(box.title);
    if (it == answers.end() || it->second.empty()) return sim::MessageBoxAnswer{IDOK, 1000};
    sim::MessageBoxAnswer answer = it->second.front();
    if (it->second.size() > 1) it->second.erase(it->second.begin());
    return answer;
  }
  void AnswerTitle(std::string_view title, int result, std::uint32_t delayMs) {
    answers[std::string(title)] = {sim::MessageBoxAnswer{result, delayMs}};
  }

  TimerFlags Timers() const {
    return {
        main->MainTimer1.Enabled(), main->MainTimer2.Enabled(), main->Subtimer1.Enabled(),
        main->Subtimer2.Enabled()};
  }
  WindowLook Look() { return {main->WindowState(), sim.IsTopmost(window), main->Visible()}; }

  // The boxes shown, by title, in the order they opened.
  std::vector<std::string> BoxTitles() const {
    std::vector<std::string> titles;
    for (const auto& box : sim.MessageBoxes()) titles.push_back(box.title);
    return titles;
  }

  // Where main is in its calibration run: minimised with step one waiting for HOME, as Start
  // leaves it.
  void BeginStepOne() {
    main->SetWindowState(MinimisedState);
    main->Subtimer1.SetEnabled(true);
  }

  // The rock the user points at in step one: a pixel of its colour under the cursor.
  void PointAt(ScreenPoint at, Colorref color) {
    sim.Screen().Set(at.x, at.y, color);
    sim.UserMoveCursor(at.x, at.y);
  }

  // The log's calls made from virtual time fromMs on.
  std::vector<std::string> CallsFrom(
      std::uint64_t fromMs, const std::vector<std::string>& names) const {
    std::vector<std::string> calls;
    for (const auto& entry : sim.Log()) {
      if (entry.timeUs < fromMs * 1000) continue;
      const std::string name = entry.call.substr(0, entry.call.find('('));
      for (const auto& wanted : names) {
        if (name == wanted) calls.push_back(entry.call);
      }
    }
    return calls;
  }

  // How the log writes a SetWindowPos of main (after: -1 topmost, -2 not).
  std::string SetWindowPosCall(int after, int x, int y, int cx, int cy) const {
    return "SetWindowPos(" + std::to_string(window) + ", " + std::to_string(after) + ", " +
           std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " +
           std::to_string(cy) + ", 0)";
  }

  std::map<std::string, std::vector<sim::MessageBoxAnswer>> answers;
  std::vector<WindowLook> looksAtOpen;
  std::vector<TimerFlags> timersAtOpen;
  Hwnd window = 0;
};

}  // namespace orv::testing
