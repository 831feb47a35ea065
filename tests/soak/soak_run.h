// One soak run: the whole program on the simulated desktop against a hostile practice mine,
// set up and played by a scripted user for a number of virtual hours, every call and every
// input checked as it happens. Everything random comes from the seed, so a run reproduces
// exactly.
//
// The user: "I Agree", the pickaxe count and the clicks per second typed, Start, the rock and the
// buckle pointed at with HOME (after making the inventory ready, as the help asks); then CTRL+S,
// in turn at each of the moments of StopMoment, and after a pause Start and the calibration
// again. While the tool works the user also edits both boxes, restores and moves the main window
// and presses Start (and CTRL+S follows, at times with the Step ONE box still open). After every
// stop the user presses HOME over the buckle once more, as if calibrating: nothing may follow. A
// sample that went wrong (a rock taken under the cursor) is answered with Cancel, or stopped and
// taken again. At the end: CTRL+S, and the main window closed.
//
// The desktop is larger than the mine's window, and the user treats the game as people do: drags
// its window (by one slot and one row, or by odd amounts, also inside a drop pass), puts another
// program's window over a slot point or the rock, locks the screen a while, minimises the game,
// and now and then leaves something in the last slot at step two. Every button the program sends
// must land on the mine's window; after a move the run follows it (the clicks are judged in the
// mine's coordinates). A run that stops by itself must give a reason the user caused, and send
// nothing after its notice; the user puts things right and starts again.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checking_backend.h"
#include "practice/model/practice_model.h"

namespace orv::soak {

// The soak and the fault tests run with the desktop's costs as measured under Wine, and the stop
// bound is worked out from them.
using sim::RealisticCosts;

// Where a CTRL+S of the soak lands, one moment after the other in turn.
enum class StopMoment {
  StepOneWaiting,   // calibration step one polls HOME
  StepOneYield,     // inside the yield of step one, right after its sample
  StepTwoQuestion,  // while the Step TWO question is open
  StepTwoWaiting,   // calibration step two polls HOME
  StepTwoYield,     // inside the yield of step two, right after its samples
  Mining,           // any moment of mining or dropping
  MenuScan,         // inside the scan of the game menu's row
  DropTick,         // inside a drop tick, which never yields
  StartDuringRun,   // after Start was pressed again while mining or dropping: with its Step ONE
                    // box open, or a few seconds after it closed
};
inline constexpr int StopMomentCount = 9;
const char* StopMomentName(StopMoment moment);

// Why the run stopped by itself, each after something the hostile user did (or the mine, for
// the last two): a window over a target, the game minimised, the screen locked, the last slot
// left full at step two; the ore not dropped (slow slot menus), no rock left to mine.
enum class StopReason { Covered, Minimised, Unreadable, NeverFull, NotDropped, NoRock };
inline constexpr int StopReasonCount = 6;
const char* StopReasonName(StopReason reason);
// The reason a stop notice gives; none for CTRL+S's plain notice and for any other text.
std::optional<StopReason> StopReasonOf(std::string_view text);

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
  int slotsDropped = 0;  // ore dropped
  int pickaxesLost = 0;
  ProgramCounts counts;
  std::uint64_t slotRightClicks = 0;
  std::uint64_t dropOptionClicks = 0;
  int stops = 0;
  int calibrations = 0;      // calibrations that started mining
  int cancelledSamples = 0;  // Step TWO answered with Cancel after a bad rock sample
  int staleHomeSamples =
      0;  // of those, samples taken on step one's first poll from an earlier HOME
  std::array<int, StopMomentCount> stopsAt{};  // CTRL+S pressed, by the moment aimed at
  int stopsInsideStepYields =
      0;  // of those aimed at a calibration step's yield, the ones that hit it
  int stopsInsideMenuScans = 0;  // CTRL+S pressed while the menu scan was under way
  int startsDuringRun = 0;
  // Of the stops after those, the ones pressed with Start's Step ONE box still open.
  int stopsInsideStepOneInstructions = 0;
  int pickaxeEdits = 0;  // the pickaxe box edited while the tool worked
  int clicksEdits = 0;   // the clicks box edited while the tool worked
  int windowMoves = 0;   // the main window restored (and maybe moved) while the tool worked
  // What the hostile user did to the game's window and the screen while the tool worked.
  int gameMoves = 0;              // the game window dragged elsewhere
  int gameMovesBySlotAndRow = 0;  // of those, by one slot's pitch and one row's (43, 37)
  int gameMovesInDropPasses = 0;  // of those, between a slot's right click and its drop option
  int gameMovesFollowed = 0;      // moves after which the run went on mining or dropping
  int covers = 0;                 // another program's window put over a slot point or the rock
  int locks = 0;                  // the screen locked a while
  int minimisings = 0;            // the game minimised
  int fullLastSlotCalibrations = 0;  // step two taken with something left in the last slot
  std::array<int, StopReasonCount> stopsByReason{};  // the run's own stops
  // From a CTRL+S to the program's last input, without the time the stop notice was open.
  double worstStopMs = 0;
  double worstStopRawMs = 0;  // the same with the notice's time
  bool programEnded = false;
  bool leftArrowHeldAtEnd = false;
  bool stopKeyRegisteredAtEnd = false;
  std::uint64_t violationCount = 0;
  std::vector<Violation> violations;
  std::deque<std::string> lastGameLines;  // the mine's last log lines, for a failure message
  std::deque<std::string> lastUserSteps;  // the scripted user's last steps, likewise
  std::deque<std::string> userStepsAtFirstViolation;  // the same, when the first rule broke
  std::deque<std::string> gameLinesAtFirstViolation;  // the mine's lines then
  std::string Summary() const;                        // one line of counters
};

// The longest the program may go on sending input after a CTRL+S pressed while it mines or drops,
// not counting the time the stop notice is open, with the given costs of the desktop's calls.
// (Calibration sends nothing, so after a CTRL+S in a calibration step nothing may follow.) The
// stop is handled at the next yield, or when the running tick returns. The longest stretch without
// a yield starts right after one: the search capture, a hit (200 ms to the right click, 200 ms for
// the menu), the menu row's capture and the first yield of the menu scan, where the stop runs (one
// yield of its own); after the notice the scan goes on to its last position and then either mines
// (200 ms to the click, the 20 ms turn, ClickINV's 100 ms) or, after the search's last probe, ends
// the search (the 255 ms turn and ClickINV's 100 ms).
double StopBoundMs(const sim::SimCosts& costs);

SoakResult RunSoak(const SoakSettings& settings);

// A pixel of the ore colour on a rock not yet mined, the nearest to its rock's centre, as a user
// would point at it; none when every ore rock is mined out.
std::optional<ScreenPoint> FindOrePixel(practice::PracticeModel& model);

}  // namespace orv::soak
