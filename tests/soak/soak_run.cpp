#include "soak_run.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "app/orveler_program.h"
#include "checking_scene.h"
#include "engine/main_mod.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "practice/model/layout.h"
#include "practice/model/palette.h"
#include "practice/model/random.h"
#include "practice/sim/practice_scene.h"

namespace orv::soak {
namespace {

// What the desktop charges for the calls a search makes, as measured under Wine.
constexpr sim::SimCosts RealisticCosts{.doEventsUs = 25, .getPixelUs = 40, .captureUs = 5000};

constexpr std::uint64_t UsPerMs = 1000;
constexpr std::uint64_t MinuteMs = 60'000;
constexpr std::uint64_t HourMs = 60 * MinuteMs;
// The run is played in slices; the desktop's call log is emptied between them.
constexpr std::uint64_t SliceMs = 10 * MinuteMs;
constexpr std::size_t GameLinesKept = 40;

constexpr std::string_view StepOneTitle = "Tessik's ORVELER: Step ONE";
constexpr std::string_view StepTwoTitle = "Tessik's ORVELER: Step TWO";
constexpr std::string_view StopText = "Orveling stopped.";

constexpr std::uint32_t HomeHoldMs = 150;  // longer than one poll of the calibration steps
constexpr std::uint64_t PollMs = 250;

// The waits of the engine that the stop bound is made of.
constexpr double HitPauseMs = 200, MenuOpenPauseMs = 200, OptionPauseMs = 200;
constexpr double ShortTurnMs = 20, LongTurnMs = 255, InventoryClickPauseMs = 100;
constexpr int MenuScanPositions = 101;

int PhaseTimers(MainForm& main) {
  return int{main.MainTimer1.Enabled()} + int{main.MainTimer2.Enabled()} + int{main.Subtimer1.Enabled()} +
         int{main.Subtimer2.Enabled()};
}

// The hostile mine of a seed: every switch on with a rate of its own.
practice::PracticeOptions MineOptions(practice::Random& random, std::uint64_t seed, int pickaxes) {
  practice::PracticeOptions options;
  options.seed = seed;
  options.pickaxes = pickaxes;
  options.oreAtStart = static_cast<int>(random.Between(0, practice::SlotCount - pickaxes - 1));
  options.buckle = {static_cast<std::int32_t>(random.Between(practice::BuckleRange.left, practice::BuckleRange.right - 1)),
                    static_cast<std::int32_t>(random.Between(practice::BuckleRange.top, practice::BuckleRange.bottom - 1))};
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

// The scripted user of one run. Each step is a scripted action that looks at the screen and the
// windows as a person would and schedules the next one.
class SoakUser {
 public:
  SoakUser(sim::SimDesktop& sim, CheckingBackend& checks, CheckingScene& scene, practice::PracticeScene& mine,
           OrvelerProgram& program, practice::Random& random, SoakResult& result, std::uint64_t endMs)
      : sim_(sim), checks_(checks), scene_(scene), mine_(mine), program_(program), random_(random),
        result_(result), endMs_(endMs) {}

  void Begin() {
    sim_.SetMessageBoxPolicy([this](const sim::MessageBoxRecord& box) { return Answer(box); });
    After(500, [this] {
      sim_.UserClick(program_.Intro().hWnd(), "Command1");  // "I Agree"
      After(800, [this] { TypeSettingsThenStart(); });
    });
    sim_.At(endMs_, [this](sim::SimDesktop&) {
      finalStopDue_ = true;
      Stop(true);
    }, "end of the run");
  }

  sim::MessageBoxAnswer Answer(const sim::MessageBoxRecord& box) {
    if (box.title == StepOneTitle) return {IDOK, Delay(500, 4000)};
    if (box.title == StepTwoTitle) {
      // A sample that is not the ore's colour (the rock was taken under the cursor) is undone.
      if (MainMod::State.RockColor != practice::OreRockColor) {
        ++result_.cancelledSamples;
        return {IDCANCEL, Delay(800, 3000)};
      }
      return {IDOK, Delay(500, 3000)};
    }
    if (box.text == StopText) return {IDOK, Delay(1000, 5000)};
    checks_.Fail("unexpected message box \"" + box.title + "\": " + box.text);
    return {IDOK, 1000};
  }

 // The main window's handle, once "I Agree" has opened it (the window may be gone since).
  Hwnd MainWindow() const { return mainWindow_; }

 private:
  enum class MouseButton { Left, Right };

  MainForm& Main() { return program_.Main(); }
  practice::PracticeModel& Model() { return mine_.Model(); }
  ScreenPoint Buckle() { return Model().Buckle(); }

  std::uint32_t Delay(std::int64_t fromMs, std::int64_t toMs) {
    return static_cast<std::uint32_t>(random_.Between(fromMs, toMs));
  }
  void After(std::uint64_t delayMs, std::function<void()> step) { AfterUs(delayMs * UsPerMs, std::move(step)); }
  void AfterUs(std::uint64_t delayUs, std::function<void()> step) {
    sim_.AtUs(sim_.NowUs() + delayUs, [step = std::move(step)](sim::SimDesktop&) { step(); });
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
  void GameClick(MouseButton button, ScreenPoint at) {
    Acting([&] {
      sim_.UserMoveCursor(at.x, at.y);
      const bool left = button == MouseButton::Left;
      sim_.mouse_event(left ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN, 0, 0, 0, 0);
      sim_.mouse_event(left ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP, 0, 0, 0, 0);
    });
  }

  void TypeSettingsThenStart() {
    mainWindow_ = Main().hWnd();
    const Hwnd main = mainWindow_;
    sim_.UserType(main, "Text2", std::to_string(result_.pickaxes));
    sim_.UserType(main, "Text3", std::to_string(result_.clicksPerSecond));
    After(Delay(500, 3000), [this] { PressStart(); });
  }

  void PressStart() {
    sim_.UserClick(Main().hWnd(), "Command1");
    After(PollMs, [this] { WaitForStepOne(); });
  }

  void WaitForStepOne() {
    if (sim_.OpenMessageBoxCount() > 0 || !Main().Subtimer1.Enabled()) {
      After(PollMs, [this] { WaitForStepOne(); });
      return;
    }
    After(Delay(500, 4000), [this] { PointAtRock(); });
  }

  void PointAtRock() {
    const std::optional<ScreenPoint> ore = FindOrePixel(Model());
    if (!ore) {
      After(1000, [this] { PointAtRock(); });
      return;
    }
    Acting([&] { sim_.UserMoveCursor(ore->x, ore->y); });
    After(Delay(200, 800), [this] {
      PressHome();
      homePressedMs_ = sim_.NowMs();
      After(PollMs, [this] { WaitForStepTwo(); });
    });
  }

  void WaitForStepTwo() {
    if (sim_.OpenMessageBoxCount() > 0) {
      After(PollMs, [this] { WaitForStepTwo(); });
      return;
    }
    if (Main().Subtimer2.Enabled()) {
      After(Delay(500, 3000), [this] { MakeInventoryReadyThenPointAtBuckle(); });
    } else if (StepTwoCancelledSinceHome()) {
      After(Delay(1000, 3000), [this] { PressStart(); });  // back to Start
    } else if (sim_.NowMs() > homePressedMs_ + 2000) {
      PointAtRock();  // HOME went unseen: once more
    } else {
      After(PollMs, [this] { WaitForStepTwo(); });
    }
  }

  // The Step TWO question came after the last HOME and was answered with Cancel. (Between the
  // sample and the question the tool waits with no timer enabled: that is not a Cancel.)
  bool StepTwoCancelledSinceHome() const {
    const auto& boxes = sim_.MessageBoxes();
    return !boxes.empty() && boxes.back().title == StepTwoTitle && boxes.back().result == IDCANCEL &&
           boxes.back().openedUs >= homePressedMs_ * UsPerMs;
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
        if ((player.x - x) * (player.x - x) + (player.y - y) * (player.y - y) < 60 * 60) clear = false;
        if (clear) return {x, y};
      }
    }
    return {8, 8};
  }

  // As the help asks: the inventory shown, its last slot empty, and no ore on its way into it.
  void MakeInventoryReadyThenPointAtBuckle() {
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
    } else if (model.SlotItem(LastSlot) != practice::Item::None) {
      const ScreenPoint slot = practice::SlotPoint(b, LastSlot);
      GameClick(MouseButton::Right, slot);
      After(300, [this, slot] { GameClick(MouseButton::Left, {slot.x - 43, slot.y - 28}); });
    } else {
      Acting([&] { sim_.UserMoveCursor(b.x, b.y); });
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
    if (!Main().MainTimer1.Enabled()) {
      if (sim_.NowMs() > homePressedMs_ + 2000) {
        MakeInventoryReadyThenPointAtBuckle();  // HOME went unseen: once more
      } else {
        After(PollMs, [this] { WaitForMining(); });
      }
      return;
    }
    const RunState& state = MainMod::State;
    const bool goodSamples = state.RockColor == practice::OreRockColor &&
                             state.EmptyColor == practice::EmptySlotColor && state.InvPt == Buckle();
    if (!goodSamples) {
      // Something moved under the cursor while it was sampled: stop and calibrate again.
      After(Delay(2000, 10000), [this] { Stop(false); });
      return;
    }
    ++result_.calibrations;
    // The stop comes at any microsecond, so it lands anywhere inside a tick.
    AfterUs(static_cast<std::uint64_t>(random_.Between(static_cast<std::int64_t>(30 * MinuteMs * UsPerMs),
                                                       static_cast<std::int64_t>(4 * HourMs * UsPerMs))),
            [this] { Stop(false); });
  }

  // CTRL+S while the tool mines or drops; the last one, at the end of the run, is followed by
  // closing the main window, and the stops planned beyond it are dropped.
  void Stop(bool last) {
    if (!last && finalStopDue_) return;
    const Phase phase = Main().CurrentPhase();
    if (phase != Phase::Mining && phase != Phase::Dropping) {
      After(1000, [this, last] { Stop(last); });
      return;
    }
    Acting([this] { sim_.UserPressCtrlS(); });
    pressUs_ = sim_.NowUs();
    ++result_.stops;
    After(PollMs, [this, last] { WaitForStopped(last); });
  }

  void WaitForStopped(bool last) {
    if (sim_.OpenMessageBoxCount() > 0) {
      After(PollMs, [this, last] { WaitForStopped(last); });
      return;
    }
    // A menu scan that the stop interrupted goes on after the notice: wait for it to end.
    After(Delay(2000, 30000), [this, last] {
      MeasureStop();
      if (PhaseTimers(Main()) != 0) checks_.Fail("a timer still enabled well after the stop");
      if (last) {
        sim_.UserClose(mainWindow_);
        return;
      }
      if (random_.Chance(0.3)) {
        result_.clicksPerSecond = static_cast<int>(random_.Between(1, 9));
        sim_.UserType(mainWindow_, "Text3", std::to_string(result_.clicksPerSecond));
      }
      PressStart();
    });
  }

  // From the CTRL press to the program's last input, less the time the stop notice was open.
  void MeasureStop() {
    const std::uint64_t lastUs = checks_.LastInputUs();
    const std::uint64_t rawUs = lastUs > pressUs_ ? lastUs - pressUs_ : 0;
    std::uint64_t noticeUs = 0;
    for (const sim::MessageBoxRecord& box : sim_.MessageBoxes()) {
      if (box.text != StopText || box.openedUs < pressUs_ || box.closedUs == 0) continue;
      const std::uint64_t from = box.openedUs, to = std::min(box.closedUs, pressUs_ + rawUs);
      if (to > from) noticeUs += to - from;
    }
    result_.worstStopRawMs = std::max(result_.worstStopRawMs, static_cast<double>(rawUs) / UsPerMs);
    result_.worstStopMs = std::max(result_.worstStopMs, static_cast<double>(rawUs - noticeUs) / UsPerMs);
  }

  sim::SimDesktop& sim_;
  CheckingBackend& checks_;
  CheckingScene& scene_;
  practice::PracticeScene& mine_;
  OrvelerProgram& program_;
  practice::Random& random_;
  SoakResult& result_;
  std::uint64_t endMs_;
  bool finalStopDue_ = false;
  std::uint64_t homePressedMs_ = 0;
  std::uint64_t pressUs_ = 0;
  Hwnd mainWindow_ = 0;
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
        if (!practice::Contains(practice::GameView, p)) continue;
        if (model.PixelAt(p.x, p.y) != practice::OreRockColor) continue;
        const std::int64_t distance = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
        if (!best || distance < bestDistance) best = p, bestDistance = distance;
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

double StopBoundMs(std::uint32_t doEventsUs, std::uint32_t captureUs) {
  const double yieldMs = doEventsUs / 1000.0, captureMs = captureUs / 1000.0;
  const double beforeTheNotice = captureMs + HitPauseMs + MenuOpenPauseMs + captureMs + yieldMs + yieldMs;
  const double scanAfterTheNotice = (MenuScanPositions - 1) * yieldMs;
  const double mined = OptionPauseMs + ShortTurnMs + InventoryClickPauseMs;
  const double searchEnded = LongTurnMs + InventoryClickPauseMs;
  return beforeTheNotice + scanAfterTheNotice + std::max(mined, searchEnded);
}

std::string SoakResult::Summary() const {
  char line[512];
  std::snprintf(line, sizeof line,
                "seed %llu: %.1f virtual hours, %d pickaxes, rocks mined %d, slots dropped %d, pickaxes lost %d, "
                "searches %llu, fruitless %llu, drop passes %llu, stops %d, calibrations %d (%d samples undone), "
                "worst stop %.3f ms (%.0f ms with the notice open), violations %llu",
                static_cast<unsigned long long>(seed), virtualHours, pickaxes, rocksMined, slotsDropped, pickaxesLost,
                static_cast<unsigned long long>(counts.searches),
                static_cast<unsigned long long>(counts.fruitlessSearches),
                static_cast<unsigned long long>(counts.handOvers), stops, calibrations, cancelledSamples, worstStopMs,
                worstStopRawMs, static_cast<unsigned long long>(violationCount));
  return line;
}

SoakResult RunSoak(const SoakSettings& settings) {
  SoakResult result;
  result.seed = settings.seed;
  practice::Random random(settings.seed * 0x9E3779B97F4A7C15ull + 17);
  result.pickaxes = static_cast<int>(random.Between(1, 14));
  result.clicksPerSecond = static_cast<int>(random.Between(1, 9));

  sim::SimDesktop sim;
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
  if (!settings.failureBmpPath.empty()) {
    checks.OnFirstViolation([&sim, path = settings.failureBmpPath] { sim.SaveScreenBmp(path); });
  }

  MainMod::State = RunState{};
  SetPlatform(&checks, &checks);
  {
    auto program = std::make_unique<OrvelerProgram>();
    checks.Watch(&program->Main());
    SoakUser user(sim, checks, scene, mine, *program, random, result, settings.virtualMs);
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
