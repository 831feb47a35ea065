// The simulated desktop's call log: what the program did, at which virtual time.
#include <cstdio>
#include <utility>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"

namespace orv::sim {

// Log entries are stored as finished text stamped with the current virtual time, and turned into
// lines or filtered only when a test asks. Record appends in call order, so the log is also the
// order of events. Calls filters by the text before the first parenthesis, which is why results
// such as " = 1" can follow the arguments without affecting the match.
std::string LogEntry::ToString() const {
  std::string text = "t=" + std::to_string(timeUs / UsPerMs);
  if (const std::uint64_t fractionUs = timeUs % UsPerMs; fractionUs != 0) {
    char digits[8];
    // Zero padding keeps the fraction readable as a decimal: 200050 us becomes "t=200.050", not
    // "t=200.50".
    std::snprintf(digits, sizeof digits, ".%03u", static_cast<unsigned>(fractionUs));
    text += digits;
  }
  return text + " " + call;
}

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    switch (c) {
      case '\r': quoted += "\\r"; break;
      case '\n': quoted += "\\n"; break;
      case '"': quoted += "\\\""; break;
      case '\\': quoted += "\\\\"; break;
      default: quoted += c;
    }
  }
  return quoted + "\"";
}

std::string Signed(std::uint32_t handleOrConstant) {
  return std::to_string(static_cast<std::int32_t>(handleOrConstant));
}

void SimDesktop::Record(std::string call) {
  state_->log.push_back(LogEntry{state_->nowUs, std::move(call)});
}

const std::vector<LogEntry>& SimDesktop::Log() const { return state_->log; }

std::vector<std::string> SimDesktop::Calls(const std::vector<std::string>& names) const {
  std::vector<std::string> calls;
  for (const LogEntry& entry : state_->log) {
    const std::string_view name = std::string_view(entry.call).substr(0, entry.call.find('('));
    if (names.empty()) {
      calls.push_back(entry.call);
      continue;
    }
    for (const std::string& wanted : names) {
      if (name == wanted) {
        calls.push_back(entry.call);
        // Stopping at the first match keeps an entry from being returned twice when `names` holds
        // duplicates.
        break;
      }
    }
  }
  return calls;
}

void SimDesktop::ClearLog() { state_->log.clear(); }

std::string SimDesktop::LogText() const {
  std::string text;
  for (const LogEntry& entry : state_->log) text += entry.ToString() + "\n";
  return text;
}

}  // namespace orv::sim
