// What the tests of the stops share: the moments of a handler's run where the user can act,
// read off the log of a clean run, and the check that once a stop's notice is up nothing more
// is sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/main_form.h"
#include "platform/sim/sim_desktop.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"

namespace orv::testing {

// A moment where the user can act: the virtual time of the action.
struct UserMoment {
  std::string where;  // "yield 2 at t=1002 DoEvents()", for the failure message
  std::uint64_t atUs = 0;
};

// A moment inside every yield, message box and blocking wait that the log holds up to `untilUs`:
// just after a yield or a box began, halfway through a wait.
inline std::vector<UserMoment> MomentsInTheLog(const sim::SimDesktop& sim, std::uint64_t untilUs) {
  std::vector<UserMoment> moments;
  std::size_t yields = 0;
  for (const sim::LogEntry& entry : sim.Log()) {
    if (entry.timeUs > untilUs) break;
    const std::string name = CallName(entry.call);
    if (name == "DoEvents") {
      moments.push_back(
          {"yield " + std::to_string(++yields) + " at " + entry.ToString(), entry.timeUs + 1});
    } else if (name == "MessageBox") {
      moments.push_back({"inside " + entry.ToString(), entry.timeUs + 1});
    } else if (name == "Sleep") {
      const std::uint64_t sleepMs = std::stoull(entry.call.substr(6));
      if (sleepMs > 0)
        moments.push_back({"during " + entry.ToString(), entry.timeUs + sleepMs * 500});
    }
  }
  return moments;
}

// The notice `text` came, nothing was sent after it (no move, click, key, further box or
// timer), and the window is back for the user with every timer off and no key left down.
inline void ExpectStoppedWithNothingAfter(
    sim::SimDesktop& sim, MainForm& main, std::string_view text) {
  const auto& log = sim.Log();
  std::size_t notice = log.size();
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (CallName(log[i].call) == "MessageBox" && log[i].call.find(text) != std::string::npos) {
      notice = i;
      break;
    }
  }
  ASSERT_LT(notice, log.size()) << "no notice \"" << text << "\"; the log:\n" << sim.LogText();
  for (std::size_t i = notice + 1; i < log.size(); ++i) {
    const std::string name = CallName(log[i].call);
    EXPECT_TRUE(
        name != "SetCursorPos" && name != "mouse_event" && name != "keybd_event" &&
        name != "MessageBox" && name != "StartTimer")
        << "after the notice: " << log[i].ToString();
  }
  EXPECT_FALSE(main.MainTimer1.Enabled());
  EXPECT_FALSE(main.MainTimer2.Enabled());
  EXPECT_FALSE(main.Subtimer1.Enabled());
  EXPECT_FALSE(main.Subtimer2.Enabled());
  EXPECT_EQ(main.WindowState(), forms::WindowState::Normal);
  EXPECT_TRUE(main.Visible());
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);
}

}  // namespace orv::testing
