// One soak run: the whole program on the simulated desktop against a hostile practice mine,
// set up and played by a scripted user for a number of virtual hours, every call and every
// input checked as it happens. Everything random comes from the seed, so a run reproduces
// exactly.
//
// The user: "I Agree", the pickaxe count and the clicks per second typed, Start, the rock and the
// buckle pointed at with HOME (after making the inventory ready, as the help asks); then, at
// random moments, CTRL+S, and after a pause Start and the calibration again. A sample that went
// wrong (a rock taken under the cursor) is answered with Cancel, or stopped and taken again. At
// the end: CTRL+S, and the main window closed.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "checking_backend.h"
#include "practice/model/practice_model.h"

namespace orv::soak {

struct SoakSettings {
  std::uint64_t seed = 1;
  std::uint64_t virtualMs = 24ull * 3600 * 1000;
  // Where to write the screen when a rule breaks (empty: nowhere).
  std::string failureBmpPath;
};

struct SoakResult {
  std::uint64_t seed = 0;
  double virtualHours = 0;
  int pickaxes = 0;
  int clicksPerSecond = 0;
  int rocksMined = 0;
  int slotsDropped = 0;        // ore dropped
  int pickaxesLost = 0;
  ProgramCounts counts;
  std::uint64_t slotRightClicks = 0;
  std::uint64_t dropOptionClicks = 0;
  int stops = 0;
  int calibrations = 0;        // calibrations that started mining
  int cancelledSamples = 0;    // Step TWO answered with Cancel after a bad rock sample
  // From a CTRL+S to the program's last input, without the time the stop notice was open.
  double worstStopMs = 0;
  double worstStopRawMs = 0;   // the same with the notice's time
  bool programEnded = false;
  bool leftArrowHeldAtEnd = false;
  bool stopKeyRegisteredAtEnd = false;
  std::uint64_t violationCount = 0;
  std::vector<Violation> violations;
  std::deque<std::string> lastGameLines;  // the mine's last log lines, for a failure message
  std::string Summary() const;            // one line of counters
};

// The longest the program may go on sending input after CTRL+S, not counting the time the stop
// notice is open, with the given costs of a yield and a capture. The stop is handled at the next
// yield, or when the running tick returns. The longest stretch without a yield starts right
// after one: the search capture, a hit (200 ms to the right click, 200 ms for the menu), the
// menu row's capture and the first yield of the menu scan, where the stop runs (one yield of
// its own); after the notice the scan goes on to its last position and then either mines (200 ms
// to the click, the 20 ms turn, ClickINV's 100 ms) or, after the search's last probe, ends the
// search (the 255 ms turn and ClickINV's 100 ms).
double StopBoundMs(std::uint32_t doEventsUs, std::uint32_t captureUs);

SoakResult RunSoak(const SoakSettings& settings);

// A pixel of the ore colour on a rock not yet mined, the nearest to its rock's centre, as a user
// would point at it; none when every ore rock is mined out.
std::optional<ScreenPoint> FindOrePixel(practice::PracticeModel& model);

}  // namespace orv::soak
