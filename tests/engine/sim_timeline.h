// The simulated desktop's log as the tests compare it: the calls of the given names, each with
// its virtual time ("t=1200 mouse_event(8, 0, 0, 0, 0)"), from a given entry on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"

namespace orv::testing {

inline std::string CallName(const std::string& call) { return call.substr(0, call.find('(')); }

// The input and the waits: what the game and the user see of the engine.
inline const std::vector<std::string> InputCalls = {
    "SetCursorPos", "mouse_event", "keybd_event", "Sleep"};

inline std::vector<std::string> Timeline(
    const sim::SimDesktop& sim, const std::vector<std::string>& names, std::size_t fromEntry = 0) {
  std::vector<std::string> lines;
  const auto& log = sim.Log();
  for (std::size_t i = fromEntry; i < log.size(); ++i) {
    if (std::find(names.begin(), names.end(), CallName(log[i].call)) != names.end()) {
      lines.push_back(log[i].ToString());
    }
  }
  return lines;
}

inline std::size_t CountCalls(const sim::SimDesktop& sim, const std::string& name) {
  const auto& log = sim.Log();
  return static_cast<std::size_t>(std::count_if(
      log.begin(), log.end(),
      [&](const sim::LogEntry& entry) { return CallName(entry.call) == name; }));
}

}  // namespace orv::testing
