#include "soak_run.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "app/orveler_program.h"
#include "checking_scene.h"
#include "engine/search_probes.h"
#include "engine/waits.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "practice/model/layout.h"
#include "practice/model/palette.h"
#include "practice/model/random.h"
#include "practice/sim/mine_window.h"
#include "practice/sim/practice_scene.h"

namespace orv::soak {
namespace {

constexpr std::uint64_t UsPerMs = 1000;
constexpr std::uint64_t MinuteMs = 60'000;
constexpr std::uint64_t HourMs = 60 * MinuteMs;
// The run is played in slices; the desktop's call log is emptied between them.
constexpr std::uint64_t SliceMs = 10 * MinuteMs;
constexpr std::size_t GameLinesKept = 120;

constexpr std::string_view StepOneTitle = "Tessik's ORVELER: Step ONE";
constexpr std::string_view StepTwoTitle = "Tessik's ORVELER: Step TWO";
constexpr std::string_view StopText = "Orveling stopped.";
// Every stop notice begins so, CTRL+S's and those that give the run's own reason.
constexpr std::string_view StopNoticeStart = "Orveling stopped";
bool IsStopNotice(std::string_view text) { return text.rfind(StopNoticeStart, 0) == 0; }

// The desktop is larger than the mine's window, so the window can be dragged about on it and the
// main window put beside it.
constexpr std::int32_t DesktopWidthPx = 1920;
constexpr std::int32_t DesktopHeightPx = 1200;
// How much of the main window the user leaves on the desktop when there is no room for all of it
// beside the game.
constexpr std::int32_t MainWindowShownPx = 200;
// Another program, whose windows the hostile user puts over the game.
constexpr std::uint32_t OtherProgramId = 0x0E00;
// The side of the window put over a slot point or the rock.
constexpr std::int32_t CoverHalfPx = 12;

constexpr std::uint32_t HomeHoldMs = 150;  // longer than one poll of the calibration steps
constexpr std::uint64_t PollMs = 250;
// Both calibration steps poll HOME at the engine's interval, counted from the moment their timer
// was enabled (when the message before them closed).
constexpr std::uint64_t CalibrationPollMs = HomePollIntervalMs;
// HOME goes down this long before the poll that is to see it, and CTRL+S comes this long after
// that poll began: within the pixel read of its sample, so that the hot key waits for the step's
// yield.
constexpr std::uint64_t HomeLeadMs = 50;
constexpr std::uint64_t IntoTheStepUs = 10;
static_assert(IntoTheStepUs < RealisticCosts.getPixelUs + RealisticCosts.doEventsUs);
// A stop notice opened this soon after the poll came from the step's own yield.
constexpr std::uint64_t InsideTheStepUs = 1000;

// The stop bound is made of the waits of the mining tick and of ClickINV and of the menu scan's
// positions, all of them the engine's own.
// A CTRL+S aimed at the menu scan comes this long after the menu row's capture ended.
constexpr std::uint64_t IntoTheScanUs = 300;
static_assert(IntoTheScanUs < (MenuScanPositions - 1) * RealisticCosts.doEventsUs);
// A CTRL+S aimed at a drop tick comes this long after its right click.
constexpr std::uint64_t IntoTheDropTickMs = 50;

int PhaseTimers(MainForm& main) {
  return int{main.MainTimer1.Enabled()} + int{main.MainTimer2.Enabled()} +
         int{main.Subtimer1.Enabled()} + int{main.Subtimer2.Enabled()};
}

// The hostile mine of a seed: every switch on with a rate of its own.
practice::PracticeOptions MineOptions(practice::Random& random, std::uint64_t seed, int pickaxes) {
  practice::PracticeOptions options;
  options.seed = seed;
  options.pickaxes = pickaxes;
  options.oreAtStart = static_cast<int>(random.Between(0, practice::SlotCount - pickaxes - 1));
  options.buckle = {
      static_cast<std::int32_t>(
          random.Between(practice::BuckleRange.left, practice::BuckleRange.right - 1)),
      static_cast<std::int32_t>(
          random.Between(practice::BuckleRange.top, practice::BuckleRange.bottom - 1))};
  options.oreRocks = static_cast<int>(random.Between(2, 6));
  options.otherRocks = static_cast<int>(random.Between(1, 6));
  options.logCursorMoves = false;
  practice::HostileOptions& h = options.hostile;
  h = practice::HostileOptions::All();
  h.stolenRockChance = 0.1 + 0.4 * random.Unit();
  h.menuDelayMaxMs = static_cast<std::uint32_t>(random.Between(100, 400));
  h.shiftedMenuChance = 0.1 + 0.4 * random.Unit();
  h.droppedClickChance = 0.01 + 0.09 * random.Unit();
  h.cameraOverturnMax = 1.0 + 2.0 * random.Unit();
  return options;
}

// What a hostile user types into the pickaxe box while the tool works: never a count that keeps
// fewer slots than there are pickaxes (that would be the user's own fault), but counts that keep
// more, counts up to the end of the grid, and texts that read as nothing or as less than one.
std::string HostilePickaxeText(practice::Random& random, int pickaxes) {
  switch (random.Between(0, 8)) {
    case 0: return std::to_string(pickaxes);
    case 1: return std::to_string(random.Between(pickaxes, 14));
    case 2: return std::to_string(random.Between(15, practice::SlotCount));
    case 3: return "14.4";
    case 4: return "0";
    case 5: return "-3";
    case 6: return "";
    case 7: return "picks";
    default: return " " + std::to_string(random.Between(pickaxes, 14)) + " picks";
  }
}
const char* const HostileClicksTexts[] = {"0", "12", "abc", "3", "-1", "", "9.5", "2"};

// The scripted user of one run. Each step is a scripted action that looks at the screen and the
// windows as a person would and schedules the next one.
class SoakUser {
 public:
  SoakUser(
      sim::SimDesktop& sim, CheckingBackend& checks, CheckingScene& scene,
      practice::PracticeScene& mine, practice::MineWindow& mineWindow, OrvelerProgram& program,
      practice::Random& random, SoakResult& result, std::uint64_t endMs)
      : sim_(sim),
        checks_(checks),
        scene_(scene),
        mine_(mine),
        mineWindow_(mineWindow),
        program_(program),
        random_(random),
        result_(result),
        endMs_(endMs) {
    plan_ = static_cast<StopMoment>(random_.Between(0, StopMomentCount - 1));
  }

  void Begin() {
    sim_.SetMessageBoxPolicy([this](const sim::MessageBoxRecord& box) { return Answer(box); });
    scene_.WatchProgramButtons(
        [this](sim::MouseButton button, ScreenPoint at, std::uint64_t nowUs) {
          ProgramPressed(button, at, nowUs);
        });
    After(500, [this] {
      sim_.UserClick(program_.Intro().hWnd(), "Command1");  // "I Agree"
      After(800, [this] { TypeSettingsThenStart(); });
    });
    sim_.At(
        endMs_,
        [this](sim::SimDesktop&) {
          finalStopDue_ = true;
          StopWhileWorking(true);
        },
        "end of the run");
  }

  sim::MessageBoxAnswer Answer(const sim::MessageBoxRecord& box) {
    if (box.title == StepOneTitle) return {IDOK, Delay(500, 4000)};
    if (box.title == StepTwoTitle) {
      const std::uint32_t delayMs = Delay(500, 3000);
      if (Plan() == StopMoment::StepTwoQuestion && !stopPending_) {
        // CTRL+S while the question is open; then OK all the same.
        const std::uint64_t period = period_;
        After(delayMs / 2, [this, period] {
          if (period == period_) PressStop(StopMoment::StepTwoQuestion, false);
        });
        return {IDOK, delayMs};
      }
      // A sample that is not the ore's colour (the rock was taken under the cursor) is undone.
      if (!stopPending_ && Main().Run().RockColor != practice::OreRockColor) {
        ++result_.cancelledSamples;
        return {IDCANCEL, Delay(800, 3000)};
      }
      return {IDOK, delayMs};
    }
    if (box.text == StopText) return {IDOK, Delay(1000, 5000)};
    if (IsStopNotice(box.text)) {
      RunStoppedItself(box);
      return {IDOK, Delay(1000, 5000)};
    }
    checks_.Fail("unexpected message box \"" + box.title + "\": " + box.text);
    return {IDOK, 1000};
  }

  // The main window's handle, once "I Agree" has opened it (the window may be gone since).
  Hwnd MainWindow() const { return mainWindow_; }

 private:
  enum class MouseButton { Left, Right };

  MainForm& Main() { return program_.Main(); }
  practice::PracticeModel& Model() { return mine_.Model(); }
  ScreenPoint Buckle() { return Model().Buckle(); }  // in the mine's coordinates
  ScreenPoint OnScreen(ScreenPoint modelPoint) const { return mineWindow_.OnScreen(modelPoint); }
  // Mining or dropping (also beside calibration step one, after Start pressed during a run).
  bool Working() { return Main().MainTimer1.Enabled() || Main().MainTimer2.Enabled(); }
  // The moment the next stop aims at; at the end of the run only the last stop remains.
  StopMoment Plan() const { return finalStopDue_ ? StopMoment::Mining : plan_; }

  std::uint32_t Delay(std::int64_t fromMs, std::int64_t toMs) {
    return static_cast<std::uint32_t>(random_.Between(fromMs, toMs));
  }
  void After(std::uint64_t delayMs, std::function<void()> step) {
    AfterUs(delayMs * UsPerMs, std::move(step));
  }
  void AfterUs(std::uint64_t delayUs, std::function<void()> step) {
    AtUs(sim_.NowUs() + delayUs, std::move(step));
  }
  void AtUs(std::uint64_t atUs, std::function<void()> step) {
    sim_.AtUs(atUs, [step = std::move(step)](sim::SimDesktop&) { step(); });
  }
  // A step that belongs to the stretch between two stops, dropped once a stop has come.
  void DuringThisRun(std::uint64_t delayMs, std::function<void()> step) {
    const std::uint64_t period = period_;
    After(delayMs, [this, period, step = std::move(step)] {
      if (period == period_ && !stopPending_) step();
    });
  }
  // A line of what the user did, kept for a failure message.
  void Note(std::string what) {
    result_.lastUserSteps.push_back("t=" + std::to_string(sim_.NowMs()) + " " + std::move(what));
    if (result_.lastUserSteps.size() > GameLinesKept) result_.lastUserSteps.pop_front();
  }
  // The user's own input on the game is not checked as the program's.
  void Acting(const std::function<void()>& input) {
    scene_.SetUserActing(true);
    input();
    scene_.SetUserActing(false);
  }
  void PressHome() {
    Acting([this] { sim_.UserKeyDown(VK_HOME); });
    After(HomeHoldMs, [this] { Acting([this] { sim_.UserKeyUp(VK_HOME); }); });
  }
  // A click of the user's on a point of the mine, where its window now shows it.
  void GameClick(MouseButton button, ScreenPoint modelPoint) {
    const ScreenPoint at = OnScreen(modelPoint);
    Acting([&] {
      sim_.UserMoveCursor(at.x, at.y);
      const bool left = button == MouseButton::Left;
      sim_.mouse_event(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
      sim_.mouse_event(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
    });
  }

  // The time the latest stop notice closed, whatever its reason; 0 when none has (or while the
  // latest is open).
  std::uint64_t LastStopNoticeClosedUs() const {
    const auto& boxes = sim_.MessageBoxes();
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
      if (IsStopNotice(it->text)) return it->closedUs;
    }
    return 0;
  }

  // The time the latest message of this title or text closed; 0 when none has.
  std::uint64_t LastClosedUs(std::string_view titleOrText) const {
    const auto& boxes = sim_.MessageBoxes();
    for (auto it = boxes.rbegin(); it != boxes.rend(); ++it) {
      if (it->title == titleOrText || it->text == titleOrText) return it->closedUs;
    }
    return 0;
  }
  // The first poll of a calibration step at least `leadMs` from now, its timer enabled when the
  // message of `title` closed.
  std::uint64_t NextPollUs(std::string_view title, std::uint64_t leadMs) const {
    const std::uint64_t enabledUs = LastClosedUs(title);
    const std::uint64_t earliestUs = sim_.NowUs() + leadMs * UsPerMs;
    const std::uint64_t pollUs = CalibrationPollMs * UsPerMs;
    const std::uint64_t polls = (earliestUs - enabledUs + pollUs - 1) / pollUs;
    return enabledUs + polls * pollUs;
  }

  void TypeSettingsThenStart() {
    mainWindow_ = Main().hWnd();
    After(Delay(500, 3000), [this] { PressStart(); });
  }

  // Both boxes as the user means them, then Start. Whatever was typed into them during the last
  // run is put right first, as a user does before starting again.
  void TypeValidSettings() {
    sim_.UserType(mainWindow_, "Text2", std::to_string(result_.pickaxes));
    sim_.UserType(mainWindow_, "Text3", std::to_string(result_.clicksPerSecond));
    checks_.SetExpectations(Expectations{});
  }

  void PressStart() {
    Note("Start");
    causes_ = Causes{};
    leaveLastSlotFull_ = random_.Chance(0.1);
    lastSlotFullAtStepTwo_ = false;
    TypeValidSettings();
    sim_.UserClick(Main().hWnd(), "Command1");
    startPressedUs_ = sim_.NowUs();
    After(PollMs, [this] { WaitForStepOne(); });
  }

  void WaitForStepOne() {
    if (sim_.OpenMessageBoxCount() > 0) {
      After(PollMs, [this] { WaitForStepOne(); });
      return;
    }
    if (!Main().Subtimer1.Enabled()) {
      if (StepTwoCancelledSinceStart() && PhaseTimers(Main()) == 0) {
        // Step one took its sample on its first poll, from a HOME pressed before Start (the key's
        // "pressed since the last query" bit): the sample is undone and Start pressed again.
        ++result_.staleHomeSamples;
        After(Delay(1000, 3000), [this] { PressStart(); });
      } else if (Main().Subtimer2.Enabled()) {
        ++result_.staleHomeSamples;  // the same, and the sample kept: on to step two
        WaitForStepTwo();
      } else {
        After(PollMs, [this] { WaitForStepOne(); });
      }
      return;
    }
    if (Plan() == StopMoment::StepOneWaiting) {
      DuringThisRun(Delay(200, 5000), [this] { PressStop(StopMoment::StepOneWaiting, false); });
      return;
    }
    After(Delay(500, 4000), [this] { PointAtRock(); });
  }

  void PointAtRock() {
    Note("point at the rock");
    const std::optional<ScreenPoint> ore = FindOrePixel(Model());
    if (!ore) {
      After(1000, [this] { PointAtRock(); });
      return;
    }
    const ScreenPoint at = OnScreen(*ore);
    Acting([&] { sim_.UserMoveCursor(at.x, at.y); });
    if (Plan() == StopMoment::StepOneYield) {
      SampleAndStopInsideTheStep(StepOneTitle, StopMoment::StepOneYield);
      return;
    }
    After(Delay(200, 800), [this] {
      PressHome();
      homePressedMs_ = sim_.NowMs();
      After(PollMs, [this] { WaitForStepTwo(); });
    });
  }

  // HOME held over the cursor's point across the next poll of the calibration step, and CTRL+S
  // while that poll takes its sample: the stop runs in the step's yield, and the step then goes
  // on with what remains of it.
  void SampleAndStopInsideTheStep(std::string_view stepTitle, StopMoment moment) {
    const std::uint64_t pollUs = NextPollUs(stepTitle, 2 * HomeLeadMs);
    AtUs(pollUs - HomeLeadMs * UsPerMs, [this] { PressHome(); });
    AtUs(pollUs + IntoTheStepUs, [this, moment, pollUs] {
      PressStop(moment, false);
      stepPollUs_ = pollUs;
    });
  }

  void WaitForStepTwo() {
    if (stopPending_) return;
    if (sim_.OpenMessageBoxCount() > 0) {
      After(PollMs, [this] { WaitForStepTwo(); });
      return;
    }
    if (Main().Subtimer2.Enabled()) {
      if (Plan() == StopMoment::StepTwoWaiting) {
        DuringThisRun(Delay(200, 5000), [this] { PressStop(StopMoment::StepTwoWaiting, false); });
      } else {
        After(Delay(500, 3000), [this] { MakeInventoryReadyThenPointAtBuckle(); });
      }
    } else if (Main().MainTimer1.Enabled()) {
      WaitForMining();
    } else if (StepTwoCancelledSinceStart() && PhaseTimers(Main()) == 0) {
      After(Delay(1000, 3000), [this] { PressStart(); });  // back to Start
    } else if (sim_.NowMs() > homePressedMs_ + 2000) {
      if (Main().Subtimer1.Enabled()) {
        PointAtRock();  // HOME went unseen: once more
      } else if (PhaseTimers(Main()) == 0) {
        PressStart();  // the tool is back at rest: from the start
      } else {
        After(PollMs, [this] { WaitForStepTwo(); });
      }
    } else {
      After(PollMs, [this] { WaitForStepTwo(); });
    }
  }

  // The Step TWO question came after the last Start and was answered with Cancel (perhaps on a
  // sample taken from a HOME pressed before Start). Between the sample and the question the tool
  // waits with no timer enabled: that is not a Cancel.
  bool StepTwoCancelledSinceStart() const {
    const auto& boxes = sim_.MessageBoxes();
    return !boxes.empty() && boxes.back().title == StepTwoTitle &&
           boxes.back().result == IDCANCEL && boxes.back().openedUs >= startPressedUs_;
  }

  // A point of the ground in the view, far from every rock: a left click there stops mining.
  ScreenPoint GroundPoint() {
    for (std::int32_t y = 40; y < practice::GameView.bottom; y += 60) {
      for (std::int32_t x = 40; x < practice::GameView.right; x += 60) {
        bool clear = true;
        for (const practice::RockState& rock : Model().Rocks()) {
          const std::int32_t dx = rock.center.x - x, dy = rock.center.y - y;
          if (dx * dx + dy * dy < 60 * 60) clear = false;
        }
        const ScreenPoint player = Model().Options().player;
        if ((player.x - x) * (player.x - x) + (player.y - y) * (player.y - y) < 60 * 60)
          clear = false;
        if (clear) return {x, y};
      }
    }
    return {8, 8};
  }

  // As the help asks: the inventory shown, its last slot empty, and no ore on its way into it.
  void MakeInventoryReadyThenPointAtBuckle() {
    if (stopPending_) return;
    constexpr int LastSlot = practice::SlotCount - 1;
    practice::PracticeModel& model = Model();
    const ScreenPoint b = Buckle();
    std::uint64_t retryMs = 700;
    if (model.Mining()) {
      GameClick(MouseButton::Left, GroundPoint());
    } else if (model.IconCovered()) {
      retryMs = 1000;
    } else if (model.ShownPanel() != practice::Panel::Inventory) {
      GameClick(MouseButton::Left, b);
    } else if (model.SlotItem(LastSlot) != practice::Item::None && !leaveLastSlotFull_) {
      const ScreenPoint slot = practice::SlotPoint(b, LastSlot);
      GameClick(MouseButton::Right, slot);
      After(300, [this, slot] { GameClick(MouseButton::Left, {slot.x - 43, slot.y - 28}); });
    } else {
      const ScreenPoint at = OnScreen(b);
      Acting([&] { sim_.UserMoveCursor(at.x, at.y); });
      lastSlotFullAtStepTwo_ = model.SlotItem(LastSlot) != practice::Item::None;
      Note(lastSlotFullAtStepTwo_ ? "point at the buckle, the last slot full" : "point at the buckle");
      if (Plan() == StopMoment::StepTwoYield) {
        SampleAndStopInsideTheStep(StepTwoTitle, StopMoment::StepTwoYield);
        return;
      }
      After(Delay(200, 800), [this] {
        PressHome();
        homePressedMs_ = sim_.NowMs();
        After(PollMs, [this] { WaitForMining(); });
      });
      return;
    }
    After(retryMs, [this] { MakeInventoryReadyThenPointAtBuckle(); });
  }

  void WaitForMining() {
    if (stopPending_) return;
    // The first mining tick may already have handed over to dropping (the mine showed another
    // panel just after the sample, so the inventory reads as full).
    if (!Working()) {
      if (sim_.NowMs() > homePressedMs_ + 2000) {
        MakeInventoryReadyThenPointAtBuckle();  // HOME went unseen: once more
      } else {
        After(PollMs, [this] { WaitForMining(); });
      }
      return;
    }
    const RunState& state = Main().Run();
    const bool goodRock = state.RockColor == practice::OreRockColor;
    const bool goodBuckle = state.InvPt == OnScreen(Buckle());
    if (goodRock && goodBuckle && lastSlotFullAtStepTwo_) {
      // Something left in the last slot: the bag never reads as full, and the run is to stop
      // by itself with that reason (or, the slot emptied by a pass, for ore not dropped).
      ++result_.fullLastSlotCalibrations;
      ++result_.calibrations;
      PlanTheRun();
      return;
    }
    const bool goodSamples = goodRock && goodBuckle && state.EmptyColor == practice::EmptySlotColor;
    if (!goodSamples) {
      // Something moved under the cursor while it was sampled: stop and calibrate again.
      DuringThisRun(Delay(2000, 10000), [this] { StopWhileWorking(false); });
      return;
    }
    ++result_.calibrations;
    PlanTheRun();
  }

  // --- what the hostile user does to the game's window and the screen --------------------

  // Another window over the game, the game minimised, the screen locked: what the user did
  // since the last Start, and so what the run may stop for by itself.
  struct Causes {
    bool covered = false;  // another program's window over a target, or our main window restored
    bool minimised = false;
    bool locked = false;
  };

  // One of these now and then while the tool works, at any microsecond, one after the other
  // until the stretch ends: the first within minutes, so that a run that soon stops by itself
  // meets them too, the others further apart, so that the planned stops still come.
  void PlanTroubles(bool first) {
    const std::int64_t fromUs = first ? 5'000'000 : 30'000'000;
    const std::int64_t toUs = static_cast<std::int64_t>((first ? 3 : 20) * MinuteMs * UsPerMs);
    const std::uint64_t afterUs = static_cast<std::uint64_t>(random_.Between(fromUs, toUs));
    AfterUs(afterUs, [this, period = period_] {
      if (period != period_ || stopPending_ || finalStopDue_) return;
      if (Working() && sim_.OpenMessageBoxCount() == 0) {
        const std::int64_t kind = random_.Between(0, 9);
        if (kind <= 2) {
          MoveGame(kind == 0);
        } else if (kind <= 4) {
          moveInDropPassArmed_ = true;  // at the next slot right-clicked
        } else if (kind <= 6) {
          CoverATarget();
        } else if (kind <= 7) {
          LockTheScreen();
        } else if (kind <= 8) {
          MinimiseTheGame();
        }  // and now and then nothing
      }
      PlanTroubles(false);
    });
  }

  // The game window dragged: by one slot's pitch and one row's (either way, or only one of the
  // two), or by odd amounts; always within the desktop.
  void MoveGame(bool bySlotAndRow) {
    NoteMoveOutcome();
    const PixelRect at = mineWindow_.Rect();
    std::int32_t dx = 0, dy = 0;
    if (bySlotAndRow) {
      const std::int64_t which = random_.Between(0, 2);
      if (which != 1) dx = practice::SlotPitchXPx;
      if (which != 0) dy = practice::SlotPitchYPx;
    } else {
      dx = static_cast<std::int32_t>(random_.Between(-60, 60)) * 2 + 1;
      dy = static_cast<std::int32_t>(random_.Between(-45, 45)) * 2 + 1;
    }
    // The way that keeps the window on the desktop.
    if (at.right + dx > DesktopWidthPx || (at.left - dx >= 0 && random_.Chance(0.5))) dx = -dx;
    if (at.bottom + dy > DesktopHeightPx || (at.top - dy >= 0 && random_.Chance(0.5))) dy = -dy;
    dx = std::clamp(dx, -at.left, DesktopWidthPx - at.right);
    dy = std::clamp(dy, -at.top, DesktopHeightPx - at.bottom);
    Note("drag the game window by " + std::to_string(dx) + ", " + std::to_string(dy));
    mineWindow_.MoveBy(dx, dy);
    ++result_.gameMoves;
    if (bySlotAndRow) ++result_.gameMovesBySlotAndRow;
    moveDoneAt_ = Progress();
  }

  // Ore mined and dropped so far: the run getting somewhere.
  int Progress() {
    const practice::Counters& stats = Model().Stats();
    return stats.oreMined + stats.oreDropped;
  }
  // The last move was followed when the run went on mining or dropping after it.
  void NoteMoveOutcome() {
    if (moveDoneAt_ && Progress() > *moveDoneAt_) ++result_.gameMovesFollowed;
    moveDoneAt_.reset();
  }

  // Another program's window, topmost, over a slot point after the pickaxes or over the rock the
  // run holds; closed again after a while (or once the run has stopped).
  void CoverATarget() {
    const RunState& run = Main().Run();
    ScreenPoint target = run.RockPt;
    if (random_.Chance(0.5)) {
      const int slot = static_cast<int>(random_.Between(result_.pickaxes, practice::SlotCount - 1));
      target = OnScreen(practice::SlotPoint(Buckle(), slot));
    }
    Note("cover the game at " + std::to_string(target.x) + ", " + std::to_string(target.y));
    CloseCover();
    cover_ = sim_.UserOpenWindow(
        OtherProgramId, PixelRect{
                            target.x - CoverHalfPx, target.y - CoverHalfPx,
                            target.x + CoverHalfPx + 1, target.y + CoverHalfPx + 1});
    sim_.UserSetOtherTopmost(cover_, true);
    causes_.covered = true;
    ++result_.covers;
    DuringThisRun(Delay(2000, 5 * 60'000), [this] { CloseCover(); });
  }
  void CloseCover() {
    if (cover_ == 0) return;
    sim_.UserCloseWindow(cover_);
    cover_ = 0;
  }

  void LockTheScreen() {
    Note("lock the screen");
    SetLocked(true);
    causes_.locked = true;
    ++result_.locks;
    DuringThisRun(Delay(500, 60'000), [this] { SetLocked(false); });
  }
  void SetLocked(bool locked) {
    if (locked == locked_) return;
    locked_ = locked;
    sim_.SetScreenReadable(!locked);
    sim_.SetCursorReadable(!locked);
  }

  void MinimiseTheGame() {
    Note("minimise the game");
    SetGameMinimised(true);
    causes_.minimised = true;
    ++result_.minimisings;
    DuringThisRun(Delay(500, 60'000), [this] { SetGameMinimised(false); });
  }
  void SetGameMinimised(bool minimised) {
    if (minimised == gameMinimised_) return;
    gameMinimised_ = minimised;
    sim_.UserMinimiseOtherWindow(mineWindow_.Handle(), minimised);
  }

  // Before Start again: the screen unlocked, the game back and uncovered.
  void UndoTroubles() {
    CloseCover();
    SetLocked(false);
    SetGameMinimised(false);
  }

  // A stop notice with the run's own reason (no CTRL+S asked for it). The reason must be one the
  // user gave, and nothing may reach the game once the notice has come. The user looks, puts
  // right what was wrong and starts again.
  void RunStoppedItself(const sim::MessageBoxRecord& box) {
    const std::optional<StopReason> reason = StopReasonOf(box.text);
    Note("the run stopped: " + box.text);
    if (!reason) {
      checks_.Fail("a stop the user gave no cause for: " + box.text);
    } else {
      ++result_.stopsByReason[static_cast<std::size_t>(*reason)];
      const bool caused = [&] {
        switch (*reason) {
          case StopReason::Covered: return causes_.covered;
          case StopReason::Minimised: return causes_.minimised;
          case StopReason::Unreadable: return causes_.locked;
          case StopReason::NeverFull: return lastSlotFullAtStepTwo_;
          case StopReason::NotDropped:  // slow slot menus, or a last slot left full and dropped
          case StopReason::NoRock: return true;
        }
        return false;
      }();
      if (!caused) {
        const RunState& run = Main().Run();
        checks_.Fail(
            "a stop the user gave no cause for: " + box.text + " (the mine's free slots " +
            std::to_string(Model().FreeSlots()) + ", last slot " +
            (Model().SlotItem(practice::SlotCount - 1) == practice::Item::None ? "empty" : "full") +
            ", inventory shown " +
            std::to_string(Model().ShownPanel() == practice::Panel::Inventory) +
            ", empty colour " + std::to_string(run.EmptyColor) + ")");
      }
    }
    if (stopPending_) return;  // a CTRL+S is being looked at already; its checks go on
    stopPending_ = true;
    armedFor_.reset();
    moveInDropPassArmed_ = false;
    NoteMoveOutcome();
    After(PollMs, [this, openedUs = box.openedUs] { WaitForItsStop(openedUs); });
  }
  void WaitForItsStop(std::uint64_t noticeUs) {
    if (sim_.OpenMessageBoxCount() > 0 || sim_.NowUs() < LastStopNoticeClosedUs() + 1000 * UsPerMs) {
      After(PollMs, [this, noticeUs] { WaitForItsStop(noticeUs); });
      return;
    }
    After(Delay(1000, 10000), [this, noticeUs] {
      if (checks_.LastInputUs() > noticeUs) {
        checks_.Fail(
            "input sent " + std::to_string((checks_.LastInputUs() - noticeUs) / UsPerMs) +
            " ms after the run stopped by itself");
      }
      if (PhaseTimers(Main()) != 0) checks_.Fail("a timer still enabled after the run stopped itself");
      CarryOnOnceIdle(false);
    });
  }

  // What the user does while the tool works, until the planned stop.
  void PlanTheRun() {
    Note("mining begins");
    const std::uint64_t workMs =
        random_.Between(static_cast<std::int64_t>(5 * MinuteMs), static_cast<std::int64_t>(HourMs));
    PlanTroubles(true);
    // The hostile user's edits and window moves, at random moments of the stretch.
    for (int edits = static_cast<int>(random_.Between(0, 3)); edits > 0; --edits) {
      DuringThisRun(
          random_.Between(0, static_cast<std::int64_t>(workMs)), [this] { EditWhileWorking(); });
    }
    switch (Plan()) {
      case StopMoment::MenuScan:
      case StopMoment::DropTick:
        // Armed at the end of the stretch, the stop waits for the next scan or drop tick; if none
        // comes for a long while (the rocks all taken), a plain stop ends the stretch.
        DuringThisRun(workMs, [this, moment = Plan()] { armedFor_ = moment; });
        DuringThisRun(workMs + 30 * MinuteMs, [this] { StopWhileWorking(false); });
        break;
      case StopMoment::StartDuringRun:
        DuringThisRun(workMs, [this] { StartWhileWorking(); });
        break;
      default:
        // The stop comes at any microsecond, so it lands anywhere inside a tick.
        AfterUs(
            static_cast<std::uint64_t>(
                random_.Between(0, static_cast<std::int64_t>(workMs * UsPerMs))),
            [this, period = period_] {
              if (period == period_ && !stopPending_) StopWhileWorking(false);
            });
        break;
    }
  }

  void EditWhileWorking() {
    if (!Working() || sim_.OpenMessageBoxCount() > 0) return;
    switch (random_.Between(0, 2)) {
      case 0:
        Note("type into the pickaxe box");
        sim_.UserType(mainWindow_, "Text2", HostilePickaxeText(random_, result_.pickaxes));
        ++result_.pickaxeEdits;
        break;
      case 1:
        sim_.UserType(
            mainWindow_, "Text3",
            HostileClicksTexts[random_.Between(
                0, static_cast<std::int64_t>(std::size(HostileClicksTexts)) - 1)]);
        ++result_.clicksEdits;
        break;
      default:
        sim_.UserRestore(mainWindow_);
        causes_.covered = true;  // our own window may now lie over a target
        if (random_.Chance(0.5)) {
          sim_.UserMoveWindow(
              mainWindow_, static_cast<std::int32_t>(random_.Between(0, 500)),
              static_cast<std::int32_t>(random_.Between(0, 400)));
        }
        ++result_.windowMoves;
        break;
    }
  }

  // Before bringing it up during a run, the user drags the main window beside the game's, where
  // the desktop has room for it (else it may cover the game, and the run stops for that).
  void PutMainWindowBesideTheGame() {
    const PixelRect game = mineWindow_.Rect();
    const PixelRect outer = sim_.GetWindowRectPx(mainWindow_);
    const std::int32_t width = outer.Width(), height = outer.Height();
    if (game.left >= width) {
      sim_.UserMoveWindow(mainWindow_, 0, game.top);
    } else if (DesktopWidthPx - game.right >= width) {
      sim_.UserMoveWindow(mainWindow_, game.right, game.top);
    } else if (game.top >= height) {
      sim_.UserMoveWindow(mainWindow_, game.left, 0);
    } else if (DesktopHeightPx - game.bottom >= height) {
      sim_.UserMoveWindow(mainWindow_, game.left, game.bottom);
    } else {
      // No room for all of it: most of it off the desktop's right edge, its left end showing.
      sim_.UserMoveWindow(mainWindow_, std::max(game.right, DesktopWidthPx - MainWindowShownPx), game.top);
    }
  }

  // The window brought back from the taskbar and Start pressed while the tool mines or drops:
  // step one's timer runs beside the working one until the stop a few seconds later.
  void StartWhileWorking() {
    Note("restore the window and Start while the tool works");
    if (!Working() || sim_.OpenMessageBoxCount() > 0) {
      DuringThisRun(1000, [this] { StartWhileWorking(); });
      return;
    }
    PutMainWindowBesideTheGame();
    sim_.UserRestore(mainWindow_);
    causes_.covered = true;
    TypeValidSettings();
    Expectations expectations;
    expectations.startOnlyWhenIdle = false;
    checks_.SetExpectations(expectations);
    sim_.UserClick(mainWindow_, "Command1");
    ++result_.startsDuringRun;
    // In turn, beginning with the box open: a day's few Starts during a run reach both moments.
    if (result_.startsDuringRun % 2 == 1) {
      // CTRL+S while the Step ONE instructions are open, the working timer ticking inside them.
      // (Not when the run has stopped by itself meanwhile: its stretch is over.)
      DuringThisRun(Delay(600, 1500), [this] {
        if (sim_.OpenMessageBoxCount() > 0) ++result_.stopsInsideStepOneInstructions;
        PressStop(StopMoment::StartDuringRun, false);
      });
      return;
    }
    DuringThisRun(PollMs, [this] { StopAfterTheInstructions(); });
  }
  void StopAfterTheInstructions() {
    if (sim_.OpenMessageBoxCount() > 0) {
      DuringThisRun(PollMs, [this] { StopAfterTheInstructions(); });
      return;
    }
    DuringThisRun(Delay(2000, 20000), [this] { PressStop(StopMoment::StartDuringRun, false); });
  }

  // Each mouse button the program presses: an armed stop is timed into what follows.
  void ProgramPressed(sim::MouseButton button, ScreenPoint at, std::uint64_t nowUs) {
    if (button != sim::MouseButton::Right || stopPending_) return;
    const bool onTheGame = mine_.InModel(at).x < practice::SidePanel.left;
    if (moveInDropPassArmed_ && !onTheGame && Main().MainTimer2.Enabled()) {
      // Anywhere in the drop ticks that follow: between a slot's right click and its drop
      // option, or between the cursor put on the next slot and its right click.
      moveInDropPassArmed_ = false;
      AfterUs(random_.Between(0, 700'000), [this] {
        if (stopPending_ || !Working()) return;
        ++result_.gameMovesInDropPasses;
        MoveGame(random_.Chance(0.5));
      });
    }
    if (armedFor_ == StopMoment::MenuScan && onTheGame) {
      // The menu row is captured once the menu has had its time; the scan follows at once,
      // when the option is not where the menu usually puts it.
      const std::uint64_t scanUs = nowUs + static_cast<std::uint64_t>(MenuOpenPauseMs) * UsPerMs +
                                   RealisticCosts.captureUs + IntoTheScanUs;
      AtUs(scanUs, [this, hitX = at.x, hitY = at.y] {
        // The scan reads the menu row, each position's pixel left of and below it; the
        // check below the hit reads the pixel under the hit's own position.
        const std::optional<ScreenPoint> read = checks_.LastPixelRead();
        const bool scanning = read.has_value() && read->y == hitY + MenuProbeOffset.dy &&
                              read->x != hitX + MenuProbeOffset.dx;
        if (stopPending_ || !scanning) return;  // no scan: wait for one
        ++result_.stopsInsideMenuScans;
        PressStop(StopMoment::MenuScan, false);
      });
    } else if (armedFor_ == StopMoment::DropTick && !onTheGame) {
      After(IntoTheDropTickMs, [this] {
        if (!stopPending_ && Main().MainTimer2.Enabled()) PressStop(StopMoment::DropTick, false);
      });
    }
  }

  // CTRL+S while the tool mines or drops; the last one, at the end of the run, is followed by
  // closing the main window, and the stops planned beyond it are dropped.
  void StopWhileWorking(bool last) {
    if (!last && finalStopDue_) return;
    if (!Working() || stopPending_) {
      After(1000, [this, last] { StopWhileWorking(last); });
      return;
    }
    PressStop(StopMoment::Mining, last);
  }

  void PressStop(StopMoment moment, bool last) {
    if (stopPending_) return;
    stopPending_ = true;
    armedFor_.reset();
    moveInDropPassArmed_ = false;
    NoteMoveOutcome();
    // Working also while a mining tick hands over to dropping: it has disabled its own timer and
    // not yet enabled the drop timer, and its inventory click goes out before the stop is handled.
    // Only step one's timer is then enabled when Start was pressed during the run.
    workingAtPress_ = Working() || checks_.MiningOrDropTickRunning();
    Acting([this] { sim_.UserPressCtrlS(); });
    Note(std::string("CTRL+S ") + StopMomentName(moment));
    pressUs_ = sim_.NowUs();
    ++result_.stops;
    ++result_.stopsAt[static_cast<std::size_t>(moment)];
    pressedAt_ = moment;
    if (moment == plan_)
      plan_ = static_cast<StopMoment>((static_cast<int>(plan_) + 1) % StopMomentCount);
    After(PollMs, [this, last] { WaitForStopped(last); });
  }

  // Once every message is answered (a calibration step goes on after the stop notice), the user
  // presses HOME over the buckle as if calibrating; then waits, and looks.
  void WaitForStopped(bool last) {
    const std::uint64_t quietUs =
        std::max(LastStopNoticeClosedUs(), LastClosedUs(StepTwoTitle)) + 1000 * UsPerMs;
    if (sim_.OpenMessageBoxCount() > 0 || sim_.NowUs() < quietUs) {
      After(PollMs, [this, last] { WaitForStopped(last); });
      return;
    }
    if (pressedAt_ == StopMoment::StepOneYield || pressedAt_ == StopMoment::StepTwoYield) {
      for (const sim::MessageBoxRecord& box : sim_.MessageBoxes()) {
        if (box.text == StopText && box.openedUs >= stepPollUs_ &&
            box.openedUs < stepPollUs_ + InsideTheStepUs) {
          ++result_.stopsInsideStepYields;
          break;
        }
      }
    }
    const ScreenPoint b = OnScreen(Buckle());
    Acting([&] { sim_.UserMoveCursor(b.x, b.y); });
    PressHome();
    After(Delay(2000, 30000), [this, last] {
      MeasureStop();
      if (PhaseTimers(Main()) != 0) {
        checks_.Fail(
            std::string("a timer still enabled well after a stop ") + StopMomentName(pressedAt_));
      }
      CarryOnOnceIdle(last);
    });
  }

  // The tool at rest, the user starts again (or closes the window after the last stop). A tool
  // that went on after the stop is stopped once more first, so that one fault does not run on
  // into the rest of the run.
  void CarryOnOnceIdle(bool last) {
    const std::uint64_t quietUs = LastStopNoticeClosedUs() + 1000 * UsPerMs;
    if (sim_.OpenMessageBoxCount() > 0 || sim_.NowUs() < quietUs) {
      After(PollMs, [this, last] { CarryOnOnceIdle(last); });
      return;
    }
    if (PhaseTimers(Main()) != 0) {
      Acting([this] { sim_.UserPressCtrlS(); });
      After(PollMs, [this, last] { CarryOnOnceIdle(last); });
      return;
    }
    UndoTroubles();
    ++period_;
    stopPending_ = false;
    if (last) {
      sim_.UserClose(mainWindow_);
      return;
    }
    if (random_.Chance(0.3)) result_.clicksPerSecond = static_cast<int>(random_.Between(1, 9));
    After(Delay(500, 3000), [this] { PressStart(); });
  }

  // From the CTRL press to the program's last input, less the time the stop notice was open. A
  // stop in calibration alone (no mining or drop tick enabled or running) is followed by no input
  // at all.
  void MeasureStop() {
    const std::uint64_t lastUs = checks_.LastInputUs();
    if (!workingAtPress_) {
      if (lastUs > pressUs_) {
        checks_.Fail(
            std::string("input sent ") + std::to_string((lastUs - pressUs_) / UsPerMs) +
            " ms after a stop " + StopMomentName(pressedAt_));
      }
      return;
    }
    const std::uint64_t rawUs = lastUs > pressUs_ ? lastUs - pressUs_ : 0;
    std::uint64_t noticeUs = 0;
    for (const sim::MessageBoxRecord& box : sim_.MessageBoxes()) {
      if (!IsStopNotice(box.text) || box.openedUs < pressUs_ || box.closedUs == 0) continue;
      const std::uint64_t from = box.openedUs, to = std::min(box.closedUs, pressUs_ + rawUs);
      if (to > from) noticeUs += to - from;
    }
    const double stopMs = static_cast<double>(rawUs - noticeUs) / UsPerMs;
    if (stopMs > StopBoundMs(RealisticCosts)) {
      checks_.Fail(
          std::string("input sent ") + std::to_string(stopMs) + " ms after a stop " +
          StopMomentName(pressedAt_));
    }
    result_.worstStopRawMs = std::max(result_.worstStopRawMs, static_cast<double>(rawUs) / UsPerMs);
    result_.worstStopMs = std::max(result_.worstStopMs, stopMs);
  }

  sim::SimDesktop& sim_;
  CheckingBackend& checks_;
  CheckingScene& scene_;
  practice::PracticeScene& mine_;
  practice::MineWindow& mineWindow_;
  OrvelerProgram& program_;
  practice::Random& random_;
  SoakResult& result_;
  std::uint64_t endMs_;
  bool finalStopDue_ = false;
  StopMoment plan_ = StopMoment::Mining;
  std::optional<StopMoment> armedFor_;
  // Counts the stretches between stops: a step planned in one is dropped in the next.
  std::uint64_t period_ = 0;
  bool stopPending_ = false;  // from CTRL+S until the user has looked at its outcome
  StopMoment pressedAt_ = StopMoment::Mining;
  bool workingAtPress_ = false;
  std::uint64_t stepPollUs_ = 0;
  std::uint64_t homePressedMs_ = 0;
  std::uint64_t pressUs_ = 0;
  std::uint64_t startPressedUs_ = 0;
  Hwnd mainWindow_ = 0;
  Causes causes_;
  Hwnd cover_ = 0;  // another program's window over the game, while one is
  bool locked_ = false;
  bool gameMinimised_ = false;
  bool moveInDropPassArmed_ = false;
  std::optional<int> moveDoneAt_;  // Progress() at the last move, until its outcome is noted
  bool leaveLastSlotFull_ = false;     // this calibration leaves something in the last slot
  bool lastSlotFullAtStepTwo_ = false;  // and step two was sampled so
};

}  // namespace

std::optional<ScreenPoint> FindOrePixel(practice::PracticeModel& model) {
  for (const practice::RockState& rock : model.Rocks()) {
    if (rock.kind != practice::RockKind::Ore || rock.depleted) continue;
    std::optional<ScreenPoint> best;
    std::int64_t bestDistance = 0;
    for (std::int32_t dy = -rock.radiusPx; dy <= rock.radiusPx; ++dy) {
      for (std::int32_t dx = -rock.radiusPx; dx <= rock.radiusPx; ++dx) {
        const ScreenPoint p{rock.center.x + dx, rock.center.y + dy};
        if (!Contains(practice::GameView, p)) continue;
        if (model.PixelAt(p.x, p.y) != practice::OreRockColor) continue;
        const std::int64_t distance = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
        if (!best || distance < bestDistance) best = p, bestDistance = distance;
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

const char* StopReasonName(StopReason reason) {
  switch (reason) {
    case StopReason::Covered: return "another window covers the game";
    case StopReason::Minimised: return "the game window was minimised";
    case StopReason::Unreadable: return "the screen cannot be read";
    case StopReason::NeverFull: return "the inventory never reads as full";
    case StopReason::NotDropped: return "the ore is not being dropped";
    case StopReason::NoRock: return "no rock was mined for 20 minutes";
  }
  return "some reason";
}

std::optional<StopReason> StopReasonOf(std::string_view text) {
  constexpr std::pair<std::string_view, StopReason> Notices[] = {
      {"Orveling stopped: another window covers the game.", StopReason::Covered},
      {"Orveling stopped: the game window was minimised.", StopReason::Minimised},
      {"Orveling stopped: the screen cannot be read (is it locked?).", StopReason::Unreadable},
      {"Orveling stopped: the inventory never reads as full; empty the last slot and press "
       "Start again.",
       StopReason::NeverFull},
      {"Orveling stopped: the ore is not being dropped.", StopReason::NotDropped},
      {"Orveling stopped: no rock was mined for 20 minutes.", StopReason::NoRock},
  };
  for (const auto& [notice, reason] : Notices) {
    if (text == notice) return reason;
  }
  return std::nullopt;
}

const char* StopMomentName(StopMoment moment) {
  switch (moment) {
    case StopMoment::StepOneWaiting: return "while calibration step one waits for HOME";
    case StopMoment::StepOneYield: return "inside the yield of calibration step one";
    case StopMoment::StepTwoQuestion: return "while the Step TWO question is open";
    case StopMoment::StepTwoWaiting: return "while calibration step two waits for HOME";
    case StopMoment::StepTwoYield: return "inside the yield of calibration step two";
    case StopMoment::Mining: return "while mining or dropping";
    case StopMoment::MenuScan: return "inside a menu scan";
    case StopMoment::DropTick: return "inside a drop tick";
    case StopMoment::StartDuringRun: return "after Start pressed during a run";
  }
  return "somewhere";
}

double StopBoundMs(const sim::SimCosts& costs) {
  const double yieldMs = costs.doEventsUs / 1000.0, captureMs = costs.captureUs / 1000.0;
  const double beforeTheNotice =
      captureMs + HitPauseMs + MenuOpenPauseMs + captureMs + yieldMs + yieldMs;
  const double scanAfterTheNotice = (MenuScanPositions - 1) * yieldMs;
  const double mined = OptionPauseMs + CameraTurnAfterMineMs + InventoryClickPauseMs;
  const double searchEnded = CameraTurnAfterMissMs + InventoryClickPauseMs;
  return beforeTheNotice + scanAfterTheNotice + std::max(mined, searchEnded);
}

std::string SoakResult::Summary() const {
  char line[1400];
  std::snprintf(
      line, sizeof line,
      "seed %llu: %.1f virtual hours, %d pickaxes, rocks mined %d, slots dropped %d, pickaxes lost "
      "%d, "
      "searches %llu, fruitless %llu, drop passes %llu, stops %d (by moment %d %d %d %d %d %d %d "
      "%d %d; "
      "inside step yields %d, inside menu scans %d, inside Step ONE after Start during a run %d), "
      "starts during a run %d, box edits %d + %d, "
      "window "
      "moves %d, calibrations %d (%d samples undone, %d of them from a HOME pressed before Start), "
      "worst stop %.3f ms (%.0f ms with the notice open), "
      "game moves %d (%d by a slot and a row, %d in drop passes, %d followed), covers %d, "
      "locks %d, minimised %d, full last slot at step two %d, stops by reason %d %d %d %d %d %d "
      "(covered, minimised, unreadable, never full, not dropped, no rock), "
      "violations %llu",
      static_cast<unsigned long long>(seed), virtualHours, pickaxes, rocksMined, slotsDropped,
      pickaxesLost, static_cast<unsigned long long>(counts.searches),
      static_cast<unsigned long long>(counts.fruitlessSearches),
      static_cast<unsigned long long>(counts.handOvers), stops, stopsAt[0], stopsAt[1], stopsAt[2],
      stopsAt[3], stopsAt[4], stopsAt[5], stopsAt[6], stopsAt[7], stopsAt[8], stopsInsideStepYields,
      stopsInsideMenuScans, stopsInsideStepOneInstructions, startsDuringRun, pickaxeEdits,
      clicksEdits, windowMoves, calibrations, cancelledSamples, staleHomeSamples, worstStopMs,
      worstStopRawMs, gameMoves, gameMovesBySlotAndRow, gameMovesInDropPasses, gameMovesFollowed,
      covers, locks, minimisings, fullLastSlotCalibrations, stopsByReason[0], stopsByReason[1],
      stopsByReason[2], stopsByReason[3], stopsByReason[4], stopsByReason[5],
      static_cast<unsigned long long>(violationCount));
  return line;
}

SoakResult RunSoak(const SoakSettings& settings) {
  SoakResult result;
  result.seed = settings.seed;
  practice::Random random(settings.seed * 0x9E3779B97F4A7C15ull + 17);
  result.pickaxes = static_cast<int>(random.Between(1, 14));
  result.clicksPerSecond = static_cast<int>(random.Between(1, 9));

  sim::SimDesktop sim(DesktopWidthPx, DesktopHeightPx);
  sim.SetCosts(RealisticCosts);
  CheckingBackend checks(sim);
  practice::PracticeScene mine(MineOptions(random, settings.seed, result.pickaxes));
  mine.Model().KeepLogInMemory(false);
  mine.Model().SetLogSink([&result](const std::string& line) {
    result.lastGameLines.push_back(line);
    if (result.lastGameLines.size() > GameLinesKept) result.lastGameLines.pop_front();
  });
  CheckingScene scene(mine, [&checks](std::string what) { checks.Fail(std::move(what)); });
  scene.Expect(mine.Model().Buckle(), result.pickaxes);
  sim.SetScene(&scene);
  // The mine is a program of its own, its window somewhere on the desktop; every button the
  // program sends must land on that window.
  practice::MineWindow mineWindow(
      sim, mine,
      {static_cast<std::int32_t>(random.Between(0, DesktopWidthPx - practice::ScreenWidthPx)),
       static_cast<std::int32_t>(random.Between(0, DesktopHeightPx - practice::ScreenHeightPx))});
  scene.WatchWindows([&sim, &mineWindow](ScreenPoint at) -> std::string {
    const Hwnd top = sim.GetAncestor(sim.WindowFromPoint(at), GA_ROOT);
    if (top == mineWindow.Handle()) return {};
    std::uint32_t process = 0;
    sim.GetWindowThreadProcessId(top, &process);
    return "window " + std::to_string(top) + " of process " + std::to_string(process);
  });
  checks.OnFirstViolation([&sim, &result, path = settings.failureBmpPath] {
    result.userStepsAtFirstViolation = result.lastUserSteps;
    result.gameLinesAtFirstViolation = result.lastGameLines;
    if (!path.empty()) sim.SaveScreenBmp(path);
  });

  SetPlatform(&checks, &checks);
  {
    auto program = std::make_unique<OrvelerProgram>();
    checks.Watch(&program->Main());
    SoakUser user(
        sim, checks, scene, mine, mineWindow, *program, random, result, settings.virtualMs);
    user.Begin();
    program->Start();
    const std::uint64_t untilMs = settings.virtualMs + 5 * MinuteMs;
    for (std::uint64_t sliceEndMs = SliceMs; !sim.ProgramEnded(); sliceEndMs += SliceMs) {
      sim.RunUntil(std::min(sliceEndMs, untilMs));
      sim.ClearLog();
      if (sliceEndMs >= untilMs) break;
    }
    result.programEnded = sim.ProgramEnded();
    result.stopKeyRegisteredAtEnd = sim.IsHotKeyRegistered(user.MainWindow(), 0);
    checks.Watch(nullptr);
    program.reset();
  }
  SetPlatform(nullptr, nullptr);

  result.virtualHours = static_cast<double>(sim.NowUs()) / (HourMs * UsPerMs);
  const practice::Counters& counters = mine.Model().Stats();
  result.rocksMined = counters.oreMined;
  result.slotsDropped = counters.oreDropped;
  result.pickaxesLost = counters.pickaxesDropped;
  result.counts = checks.Counts();
  result.slotRightClicks = scene.SlotRightClicks();
  result.dropOptionClicks = scene.DropOptionClicks();
  result.leftArrowHeldAtEnd = sim.KeyDown(VK_LEFT) != 0 || checks.LeftArrowHeld();
  result.violationCount = checks.ViolationCount();
  result.violations = checks.Violations();
  return result;
}

}  // namespace orv::soak
