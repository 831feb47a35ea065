// The practice mine's log: one line per input and per game event, stamped with the model's time,
// kept in memory and handed to the front end's sink as it is written.
#include <cstdio>

#include "practice/model/log_text.h"
#include "practice/model/practice_model.h"

namespace orv::practice {

using log_text::Ms;
using log_text::Num;

std::string PracticeModel::Stamp() const { return "t=" + Ms(nowUs_); }

void PracticeModel::Log(const std::string& line) {
  if (keepLog_) logLines_.push_back(line);
  if (logSink_) logSink_(line);
}

void PracticeModel::LogCounters() {
  char degrees[32];
  std::snprintf(degrees, sizeof degrees, "%.3f", counters_.cameraDegrees);
  Log(Stamp() + " game counters ore=" + Num(counters_.oreMined) +
      " dropped=" + Num(counters_.oreDropped) + " lost=" + Num(counters_.pickaxesDropped) +
      " misses=" + Num(counters_.missedClicks) + " menus=" + Num(counters_.menusOpened) +
      " depleted=" + Num(counters_.rocksDepleted) + " respawns=" + Num(counters_.respawns) +
      " levels=" + Num(counters_.levelUps) + " ignored=" + Num(counters_.droppedClicks) +
      " camera=" + degrees);
}

}  // namespace orv::practice
