// The simulated desktop's clock and message loop: the scripted user, timers, DoEvents, the
// loops that jump from event to event, and the end of the program.
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/sim/sim_state.h"

namespace orv::sim {
namespace {

// Leaves the loop depth as it was, also when ProgramEnded passes through.
struct LoopDepthGuard {
  // Refers to the desktop's own counter, so both the constructor and the destructor change the
  // shared depth and not a copy.
  int& depth;
  explicit LoopDepthGuard(int& d) : depth(d) { ++depth; }
  ~LoopDepthGuard() { --depth; }
};

}  // namespace

SimDesktop::SimDesktop(std::int32_t screenWidth, std::int32_t screenHeight)
    : state_(std::make_unique<State>(screenWidth, screenHeight)) {
  // The cursor starts in the middle of the screen: at (512, 384) on the default 1024 by 768.
  state_->cursor = {screenWidth / 2, screenHeight / 2};
}

// Defined here because deleting the unique_ptr's State needs the full type, which the header only
// declares.
SimDesktop::~SimDesktop() = default;

Framebuffer& SimDesktop::Screen() { return state_->screen; }
void SimDesktop::SetScene(Scene* scene) {
  state_->scene = scene;
  // Painted at once, so that the screen shows the new scene before the clock next moves.
  BringSceneUpToDate();
}
void SimDesktop::SetCosts(const SimCosts& costs) { state_->costs = costs; }
void SimDesktop::SetLogOptions(const LogOptions& options) { state_->logOptions = options; }
void SimDesktop::SetTwipsPerPixel(float x, float y) {
  state_->twipsPerPixelX = x;
  state_->twipsPerPixelY = y;
}

std::uint64_t SimDesktop::NowUs() const { return state_->nowUs; }
std::uint64_t SimDesktop::NowMs() const { return state_->nowUs / UsPerMs; }

void SimDesktop::BringSceneUpToDate() {
  if (state_->scene != nullptr) state_->scene->AdvanceTo(state_->nowUs, state_->screen);
}

// --- scripted user -----------------------------------------------------------------------

void SimDesktop::At(
    std::uint64_t atMs, std::function<void(SimDesktop&)> action, std::string label) {
  AtUs(atMs * UsPerMs, std::move(action), std::move(label));
}

void SimDesktop::AtUs(
    std::uint64_t atUs, std::function<void(SimDesktop&)> action, std::string label) {
  // The order number makes each key unique and keeps actions due at the same time in the order
  // given: two actions for 5 ms get the keys (5000, 0) and (5000, 1).
  const std::uint64_t order = state_->scriptOrder++;
  state_->script.emplace(std::make_pair(atUs, order), std::move(action));
  // The size before the push below is the index the new record will have; RunDueScript finds the
  // record through it.
  state_->scriptRecordOf.emplace(order, state_->scriptRecords.size());
  state_->scriptRecords.push_back(ScriptedActionRecord{atUs, std::move(label), false, 0});
}

const std::vector<ScriptedActionRecord>& SimDesktop::Script() const {
  return state_->scriptRecords;
}

void SimDesktop::RunDueScript() {
  State& s = *state_;
  while (!s.script.empty() && s.script.begin()->first.first <= s.nowUs) {
    // Taken out of the script before it runs: the action may add others through At, or throw by
    // ending the program, and must not run twice. The loop looks at the front again each time, so
    // an action added for now or the past still runs in this call.
    auto node = s.script.extract(s.script.begin());
    ScriptedActionRecord& record = s.scriptRecords[s.scriptRecordOf.at(node.key().second)];
    record.ran = true;
    // The record is complete before the action is called; an action that calls At may grow the
    // vector, which would leave this reference dangling.
    record.ranUs = s.nowUs;
    node.mapped()(*this);
  }
}

// Moves from one scripted action to the next rather than straight to the target, so each action
// sees its own time. From 0 to 10 ms with actions at 3 and 7 ms, the clock stops at 3, 7 and then
// 10. No messages or timers are dispatched here.
void SimDesktop::AdvanceClockTo(std::uint64_t targetUs) {
  State& s = *state_;
  RunDueScript();
  while (!s.script.empty() && s.script.begin()->first.first <= targetUs) {
    s.nowUs = std::max(s.nowUs, s.script.begin()->first.first);
    BringSceneUpToDate();
    RunDueScript();
  }
  // An action may itself have moved the clock beyond the target, for example by sleeping; the
  // clock must not go back then.
  if (targetUs > s.nowUs) s.nowUs = targetUs;
  BringSceneUpToDate();
}

std::uint32_t SimDesktop::GetTickCount() {
  // The cut to 32 bits makes the count wrap to 0 after 2^32 ms, about 49.7 days of virtual time.
  return static_cast<std::uint32_t>(state_->nowUs / UsPerMs);
}

void SimDesktop::Sleep(std::uint32_t milliseconds) {
  Record(CallText("Sleep", milliseconds));
  // Widened before the multiplication: 5,000,000 ms are 5,000,000,000 us, more than 32 bits hold.
  AdvanceClockTo(state_->nowUs + std::uint64_t{milliseconds} * UsPerMs);
}

// --- timers ------------------------------------------------------------------------------

TimerId SimDesktop::StartTimer(Hwnd owner, std::uint32_t intervalMs, TimerEvents* events) {
  State& s = *state_;
  const TimerId id = s.nextTimer++;
  // A zero interval would be due forever; the shortest the sim knows is one millisecond.
  const std::uint64_t intervalUs = std::uint64_t{std::max<std::uint32_t>(intervalMs, 1)} * UsPerMs;
  // The first tick comes one full interval after the start, not at once.
  s.timers.emplace(id, SimTimer{owner, intervalUs, events, s.nowUs + intervalUs});
  Record(CallText("StartTimer", owner, intervalMs) + " = " + std::to_string(id));
  return id;
}

void SimDesktop::StopTimer(TimerId timer) {
  state_->timers.erase(timer);
  Record(CallText("StopTimer", timer));
}

// --- the loop ----------------------------------------------------------------------------

bool SimDesktop::HasPendingWork() const {
  const State& s = *state_;
  if (!s.posted.empty()) return true;
  return std::any_of(s.timers.begin(), s.timers.end(), [&](const auto& entry) {
    return entry.second.dueUs <= s.nowUs;
  });
}

int SimDesktop::DispatchPending() {
  State& s = *state_;
  int dispatched = 0;
  // The messages posted before this pass; what their handlers post waits for the next one.
  for (std::size_t count = s.posted.size(); count > 0 && !s.posted.empty(); --count) {
    const PostedMessage message = s.posted.front();
    s.posted.pop_front();
    if (s.windows.count(message.window) == 0) continue;
    ++dispatched;
    Deliver(message.window, message.msg, message.wParam, message.lParam);
  }
  // Then the timers due now, earliest first, ties in the order they were started.
  std::vector<std::pair<std::uint64_t, TimerId>> due;
  for (const auto& [id, timer] : s.timers) {
    // Collected first, since a tick may start or stop timers and so change the map being walked.
    if (timer.dueUs <= s.nowUs) due.emplace_back(timer.dueUs, id);
  }
  std::sort(due.begin(), due.end());
  for (const auto& [dueUs, id] : due) {
    auto it = s.timers.find(id);
    if (it == s.timers.end() || it->second.dueUs > s.nowUs)
      continue;  // stopped or restarted meanwhile
    // The next tick is one interval after this one was due, however late this one comes; ticks
    // the loop could not run in time are not made up for.
    SimTimer& timer = it->second;
    // A timer of 100 ms that was due at 100 and is reached at 350 becomes due at 400; the ticks of
    // 200 and 300 are lost. This is done before OnTick, so a nested loop in the handler does not
    // find the same tick due again, and the handler may stop its own timer.
    do {
      timer.dueUs += timer.intervalUs;
    } while (timer.dueUs <= s.nowUs);
    TimerEvents* events = timer.events;
    if (s.logOptions.timerTicks) Record(CallText("TimerTick", id));
    ++dispatched;
    events->OnTick();
  }
  return dispatched;
}

int SimDesktop::DoEvents() {
  if (state_->logOptions.yields) Record("DoEvents()");
  // Even at the default cost of 0 this runs the actions due now and brings the scene up to date
  // before the single pass.
  AdvanceClockTo(state_->nowUs + state_->costs.doEventsUs);
  return DispatchPending();
}

std::optional<std::uint64_t> SimDesktop::NextEventUs() const {
  const State& s = *state_;
  std::optional<std::uint64_t> next;
  auto consider = [&](std::uint64_t us) {
    if (!next || us < *next) next = us;
  };
  for (const auto& entry : s.timers) consider(entry.second.dueUs);
  if (!s.script.empty()) consider(s.script.begin()->first.first);
  // Only the box opened last counts; those beneath it wait until it is closed.
  if (!s.openBoxes.empty()) consider(s.openBoxes.back().answerUs);
  if (s.scene != nullptr) {
    const std::optional<std::uint64_t> change = s.scene->NextChangeUs(s.nowUs);
    // A change that is not in the future is ignored, or RunLoop would keep jumping to the moment
    // it already stands at.
    if (change && *change > s.nowUs) consider(*change);
  }
  return next;
}

// Each round runs the script, asks done(), and dispatches what is due; the clock jumps only when
// nothing is left for the present moment. Events exactly at the limit still run: with a limit of
// 1000 ms a timer due at 1000 ticks, while one due at 1001 leaves the clock at 1000.
void SimDesktop::RunLoop(const std::function<bool()>& done, std::optional<std::uint64_t> limitUs) {
  State& s = *state_;
  LoopDepthGuard depth(s.loopDepth);
  for (;;) {
    RunDueScript();
    if (done()) return;
    if (limitUs && s.nowUs > *limitUs) return;  // a long handler or a box ran past the limit
    if (HasPendingWork()) {
      DispatchPending();
      continue;
    }
    const std::optional<std::uint64_t> next = NextEventUs();
    if (limitUs && (!next || *next > *limitUs)) {
      AdvanceClockTo(std::max(*limitUs, s.nowUs));
      return;
    }
    if (!next) return;  // nothing more can happen
    AdvanceClockTo(std::max(*next, s.nowUs));
  }
}

void SimDesktop::RunUntil(std::uint64_t untilMs) {
  State& s = *state_;
  if (s.ended) return;
  // Read before RunLoop raises the depth. A nested call must pass ProgramEnded on, so that the
  // handlers around it unwind too; the outermost one stops it.
  const bool outermost = s.loopDepth == 0;
  try {
    RunLoop([] { return false; }, untilMs * UsPerMs);
  } catch (const sim::ProgramEnded&) {
    if (!outermost) throw;
  }
}

// Counts from the whole millisecond: at 1500 us, RunFor(2) ends at 3000 us.
void SimDesktop::RunFor(std::uint64_t forMs) { RunUntil(NowMs() + forMs); }

int SimDesktop::RunMessageLoop() {
  State& s = *state_;
  if (s.ended) return 0;
  const bool outermost = s.loopDepth == 0;
  try {
    // Without a limit, a timer that keeps running keeps the loop going until the program ends.
    RunLoop([] { return false; }, std::nullopt);
  } catch (const sim::ProgramEnded&) {
    if (!outermost) throw;
  }
  return 0;
}

bool SimDesktop::ProgramEnded() const { return state_->ended; }

void SimDesktop::EndProgram() {
  Record("EndProgram()");
  // Set before the throw, so that later calls of RunUntil and RunMessageLoop return at once.
  // Nothing after the EndProgram call in a handler runs.
  state_->ended = true;
  throw sim::ProgramEnded{};
}

// --- the program itself ----------------------------------------------------------------

int SimDesktop::ClaimInstance(std::string_view name) {
  State& s = *state_;
  // Only a claim held from outside refuses; the program's own earlier claim does not, so claiming
  // a free name twice answers 1 both times.
  const bool taken = s.foreignInstanceClaims.count(name) != 0;
  if (!taken) s.instanceClaims.emplace(name);
  const int result = taken ? 0 : 1;
  Record(CallText("ClaimInstance", Quoted(name)) + " = " + std::to_string(result));
  return result;
}

void SimDesktop::HoldForeignInstanceClaim(std::string_view name) {
  state_->foreignInstanceClaims.emplace(name);
}

bool SimDesktop::HoldsInstanceClaim(std::string_view name) const {
  return state_->instanceClaims.count(name) != 0;
}

}  // namespace orv::sim
