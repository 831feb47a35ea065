// CTRL+S at every moment a handler lets it in: every yield, every open message box, and every
// blocking wait (where the stop comes only after the handler has returned), for each kind of
// mining tick, the drop tick, both calibration steps and Start, and for Start pressed again while
// a run goes on, at each kind of moment a run has. The moments are counted from a clean run of
// the same scenario; then the scenario runs again once per moment with the stop delivered there.
// Once the notice is up nothing more may be sent: no click, no key, no cursor move, no further
// message box, no timer started; and the window is back for the user.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calibrated_run.h"
#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/search_probes.h"
#include "engine/waits.h"
#include "mining_scene.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"
#include "ui/main_design.h"
#include "user_moments.h"

namespace orv::testing {
namespace {

constexpr std::uint64_t UsPerMs = 1000;
constexpr std::uint64_t HandlerStartMs = 1000;
constexpr std::uint32_t NeverDueMs = 1'000'000'000;
constexpr std::uint32_t YieldUs = 1000;  // each yield takes 1 ms, so a stop can fall into any one
constexpr std::uint32_t BoxAnswerMs = 1000;     // every message box is answered OK after a second
constexpr std::uint64_t AfterwardsMs = 30'000;  // how long the program is watched after the handler
constexpr std::string_view StopText = "Orveling stopped.";
constexpr forms::WindowState MinimisedState = forms::WindowState::Minimized;

ScreenPoint Offset(ScreenPoint from, PixelOffset by) { return {from.x + by.dx, from.y + by.dy}; }

// The program with main loaded and shown, calibrated for mining around RockCentre; the screen
// is ground with an empty last inventory slot.
struct World {
  sim::SimDesktop sim;
  MiningScene scene;
  std::unique_ptr<MainForm> main;
  Hwnd window = 0;
  Hwnd game = 0;
  // When CTRL+S is pressed: the user clicks and types nothing after it (HOME still comes, and
  // must find no calibration running).
  std::uint64_t stopPressUs = UINT64_MAX;
  // Every message box is answered OK this long after it opened.
  std::uint32_t boxAnswerMs = BoxAnswerMs;
  // Which of main's timers were enabled when each box opened, in the order the boxes opened.
  std::vector<std::array<bool, 4>> timersAtBoxes;

  // The clean run logs its yields, to count them; the runs with a stop need only the input.
  explicit World(bool logYields) {
    SetPlatform(&sim, &sim);
    // The game fills the screen behind the program's windows.
    game = sim.UserOpenWindow(GameProcessId, {0, 0, 1024, 768});
    main = std::make_unique<MainForm>(MainDesign());
    main->Show();
    window = main->hWnd();
    Calibrate(
        *main, {.rock = RockCentre,
                .rockColor = Rock,
                .buckle = InventoryIcon,
                .emptyColor = Ground,
                .pickaxes = 4,
                .game = game,
                .gameProcessId = GameProcessId});
    sim.Screen().Fill({0, 0, 1024, 768}, Ground);
    sim.SetScene(&scene);
    sim.SetMessageBoxPolicy([this](const sim::MessageBoxRecord&) {
      timersAtBoxes.push_back(
          {main->MainTimer1.Enabled(), main->MainTimer2.Enabled(), main->Subtimer1.Enabled(),
           main->Subtimer2.Enabled()});
      return sim::MessageBoxAnswer{IDOK, boxAnswerMs};
    });
    sim.SetCosts({.doEventsUs = YieldUs});
    sim.SetLogOptions({.yields = logYields});
  }
  ~World() {
    sim.SetScene(nullptr);
    main.reset();
    SetPlatform(nullptr, nullptr);
  }
  void PaintRock(ScreenPoint at) { sim.Screen().Set(at.x, at.y, Rock); }
  // Runs a handler as its timer would, with the timer enabled but never due again.
  void RunTimerHandler(forms::Timer& timer, void (MainForm::*handler)()) {
    sim.RunUntil(HandlerStartMs);
    timer.SetInterval(NeverDueMs);
    timer.SetEnabled(true);
    sim.ClearLog();
    ((*main).*handler)();
  }
};

struct Scenario {
  const char* name;
  std::function<void(World&)> run;  // sets up and starts the handler; the loop then runs on
  // What the clean run must show for the scenario to be what its name says (none: nothing).
  std::function<void(const World&)> cleanRunShows = nullptr;
};
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

const Scenario Scenarios[] = {
    {"direct_hit",
     [](World& w) {
       w.PaintRock(Offset(RockCentre, SearchProbes()[3]));
       w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
     }},
    {"scanned_hit",
     [](World& w) {
       w.PaintRock(Offset(RockCentre, SearchProbes()[0]));
       w.scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{20}; };
       w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
     }},
    {"menu_without_the_option_then_a_direct_hit",
     [](World& w) {
       const ScreenPoint failed = Offset(RockCentre, SearchProbes()[0]);
       w.PaintRock(failed);
       w.PaintRock(Offset(RockCentre, SearchProbes()[2]));
       w.scene.optionShifts = [failed](ScreenPoint click) {
         return click == failed ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{0};
       };
       w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
     }},
    {"hand_over",
     [](World& w) {
       PaintFullCheckPoint(w.sim.Screen(), *w.main, OreInLastSlot);
       w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
     }},
    {"drop_tick",
     [](World& w) {
       PaintFullCheckPoint(w.sim.Screen(), *w.main, OreInLastSlot);
       SetDropSlot(*w.main, 4);
       w.RunTimerHandler(w.main->MainTimer2, &MainForm::DropTick);
     }},
    {"calibration_step_one",
     [](World& w) {
       w.sim.Screen().Set(300, 200, Rgb(120, 80, 40));
       w.sim.UserMoveCursor(300, 200);
       w.main->SetWindowState(MinimisedState);
       w.main->Subtimer1.SetEnabled(
           true);  // ticks every 100 ms; HOME at 1050 ms is seen at 1100 ms
       w.sim.At(HandlerStartMs + 50, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
     }},
    {"calibration_step_two",
     [](World& w) {
       w.sim.UserMoveCursor(InventoryIcon.x, InventoryIcon.y);
       w.main->MainTimer1.SetInterval(NeverDueMs);  // the moments are step two's, not mining's
       w.main->SetWindowState(MinimisedState);
       w.main->Subtimer2.SetEnabled(true);
       w.sim.At(HandlerStartMs + 50, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); });
     }},
    {"Start",
     [](World& w) {
       const Hwnd window = w.window;
       w.sim.At(HandlerStartMs, [window](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
     }},
    {"Start_rejecting_the_pickaxe_count",
     [](World& w) {
       const Hwnd window = w.window;
       w.sim.At(HandlerStartMs, [window](sim::SimDesktop& s) {
         s.UserType(window, "Text2", "0");
         s.UserClick(window, "Command1");
       });
     }},
    {"Start_pressed_while_mining",
     [](World& w) {
       // Mining ticks every second, each mining the rock next to the last; Start's Step ONE box
       // stays open for three of them.
       for (int dx = 1; dx <= 6; ++dx) w.PaintRock({RockCentre.x + dx, RockCentre.y});
       w.boxAnswerMs = 3000;
       w.main->MainTimer1.SetInterval(1000);
       w.main->MainTimer1.SetEnabled(true);
       const Hwnd window = w.window;
       w.sim.At(
           HandlerStartMs - 500, [window](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
     }},
};

// Start pressed again while a run goes on, at each kind of moment a run has: inside a mining
// tick's yield, between mining ticks, during a hand-over and the drop ticks, while calibration
// step one or two polls, with the Step TWO question open, and rejected for a bad number. The
// running phase's timer goes on ticking beside step one's, inside Start's own box too, and HOME
// is pressed after it so that step one's yield and question come nested in what runs.
// The first probe of the fourth circle, 540 yields into a search, and a row of rocks after it,
// one mined per tick.
constexpr PixelOffset FarProbe{16, 0};
constexpr int RockChainPx = 40;

// What the user does on main before a stop; after CTRL+S the user waits for the notice.
void BeforeTheStop(World& w, std::uint64_t atUs, std::function<void(sim::SimDesktop&)> action) {
  if (atUs >= w.stopPressUs) return;
  w.sim.AtUs(atUs, std::move(action));
}
void ClickStartAt(World& w, std::uint64_t atUs) {
  BeforeTheStop(
      w, atUs, [window = w.window](sim::SimDesktop& s) { s.UserClick(window, "Command1"); });
}
void TypeAt(World& w, std::uint64_t atUs, std::string_view box, std::string_view text) {
  BeforeTheStop(w, atUs, [window = w.window, box, text](sim::SimDesktop& s) {
    s.UserType(window, box, text);
  });
}
void PressHomeAt(World& w, std::uint64_t atMs) {
  w.sim.At(
      atMs, [](sim::SimDesktop& s) { s.UserPressKey(VK_HOME); }, "HOME");
}
// Mining ticks every second from HandlerStartMs on: the first search yields 540 times before its
// hit, every later one mines the next rock of the row at its first probe.
constexpr std::uint32_t RunningIntervalMs = 1000;
static_assert(RunningIntervalMs == HandlerStartMs);
void MineARowOfRocks(World& w) {
  const ScreenPoint hit = Offset(RockCentre, FarProbe);
  for (int dx = 0; dx <= RockChainPx; ++dx) w.PaintRock({hit.x + dx, hit.y});
  w.main->MainTimer1.SetInterval(RunningIntervalMs);
  w.main->MainTimer1.SetEnabled(true);
}
// Start's boxes stay open long enough for the running timer to tick inside them: Start paces
// mining at one tick a second (its clicks per second are 1), counted from the click.
constexpr std::uint32_t LongBoxMs = 2500;
static_assert(LongBoxMs > 2 * RunningIntervalMs && LongBoxMs > 2 * DropIntervalMs);
// The inventory full: the tick hands over to dropping at HandlerStartMs (its inventory click's
// wait ends 100 ms later), and the drop ticks then come every 500 ms, each a right click after
// 100 ms, the drop option's click after another 100 ms and 100 ms more. The tick runs at once, so
// it comes last in a scenario, after what the user does during it.
constexpr std::uint64_t FirstDropTickMs = HandlerStartMs + 100 + DropIntervalMs;
void HandOverToDropping(World& w) {
  PaintFullCheckPoint(w.sim.Screen(), *w.main, OreInLastSlot);
  w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
}
// Step one polling, as a Start of its own left it.
void StepOnePolls(World& w) {
  w.sim.UserMoveCursor(RockCentre.x, RockCentre.y);
  w.main->SetWindowState(MinimisedState);
  w.main->Subtimer1.SetEnabled(true);
}

// The timer of the phase that runs beside a box, as World records them.
enum class Beside { Mining, Dropping, StepOne, StepTwo };

// The first box with this title opened with the given phase's timer enabled (when one is given),
// over `depth - 1` other boxes, and the game got clicks while it was open or none (its tick waits
// under it).
void ExpectBox(
    const World& w, std::string_view title, std::optional<Beside> beside, int depth,
    bool clicksWhileOpen) {
  SCOPED_TRACE("the clean run's box \"" + std::string(title) + "\"");
  const std::vector<sim::MessageBoxRecord>& boxes = w.sim.MessageBoxes();
  ASSERT_EQ(boxes.size(), w.timersAtBoxes.size());
  std::size_t index = 0;
  while (index < boxes.size() && boxes[index].title != title) ++index;
  ASSERT_LT(index, boxes.size()) << "never opened";
  if (beside) {
    EXPECT_TRUE(w.timersAtBoxes[index][static_cast<std::size_t>(*beside)]);
  }
  EXPECT_EQ(boxes[index].depth, depth);
  std::size_t clicks = 0;
  for (const sim::LogEntry& entry : w.sim.Log()) {
    if (CallName(entry.call) == "mouse_event" && entry.timeUs > boxes[index].openedUs &&
        entry.timeUs < boxes[index].closedUs)
      ++clicks;
  }
  EXPECT_EQ(clicks > 0, clicksWhileOpen) << clicks << " clicks";
}
constexpr std::string_view StepOneTitle = "Tessik's ORVELER: Step ONE";
constexpr std::string_view StepTwoTitle = "Tessik's ORVELER: Step TWO";
constexpr bool TicksInside = true;  // the phase's timer goes on ticking while the box is open
constexpr bool TickWaitsUnder = false;

const Scenario StartDuringARunScenarios[] = {
    {"Start_inside_a_mining_ticks_yield",
     [](World& w) {
       // Ten yields in: Start's box opens inside the tick, which waits in that yield; after it
       // step one polls inside the search's yields, and HOME brings its question there too.
       w.boxAnswerMs = LongBoxMs;
       ClickStartAt(w, (HandlerStartMs + 10) * UsPerMs + 500);
       PressHomeAt(w, HandlerStartMs + 10 + LongBoxMs + 150);
       MineARowOfRocks(w);
     },
     [](const World& w) {
       ExpectBox(w, StepOneTitle, Beside::Mining, 1, TickWaitsUnder);
       ExpectBox(w, StepTwoTitle, Beside::Mining, 1, TickWaitsUnder);
     }},
    {"Start_between_mining_ticks_then_HOME",
     [](World& w) {
       // The click comes in the second tick's waits and is handled once that tick has returned.
       w.boxAnswerMs = LongBoxMs;
       ClickStartAt(w, (HandlerStartMs + 1500) * UsPerMs);
       PressHomeAt(w, HandlerStartMs + 1500 + LongBoxMs + 1000);
       MineARowOfRocks(w);
     },
     [](const World& w) {
       ExpectBox(w, StepOneTitle, Beside::Mining, 1, TicksInside);
       ExpectBox(w, StepTwoTitle, Beside::Mining, 1, TicksInside);
     }},
    {"Start_during_a_hand_over",
     [](World& w) {
       w.boxAnswerMs = LongBoxMs;
       ClickStartAt(w, (HandlerStartMs + 80) * UsPerMs);  // late in the inventory click's wait
       PressHomeAt(w, HandlerStartMs + 80 + LongBoxMs + 450);
       HandOverToDropping(w);
     },
     [](const World& w) {
       ExpectBox(w, StepOneTitle, Beside::Dropping, 1, TicksInside);
       ExpectBox(w, StepTwoTitle, Beside::Dropping, 1, TicksInside);
     }},
    {"Start_during_a_drop_tick",
     [](World& w) {
       // Late in the first drop tick's first wait: the click waits for the tick to return.
       w.boxAnswerMs = LongBoxMs;
       ClickStartAt(w, (FirstDropTickMs + 80) * UsPerMs);
       PressHomeAt(w, FirstDropTickMs + 80 + LongBoxMs + 1450);
       HandOverToDropping(w);
     },
     [](const World& w) {
       ExpectBox(w, StepOneTitle, Beside::Dropping, 1, TicksInside);
       ExpectBox(w, StepTwoTitle, Beside::Dropping, 1, TicksInside);
     }},
    {"Start_between_drop_ticks",
     [](World& w) {
       w.boxAnswerMs = LongBoxMs;
       ClickStartAt(w, (FirstDropTickMs + 400) * UsPerMs);
       PressHomeAt(w, FirstDropTickMs + 400 + LongBoxMs + 650);
       HandOverToDropping(w);
     },
     [](const World& w) {
       ExpectBox(w, StepOneTitle, Beside::Dropping, 1, TicksInside);
       ExpectBox(w, StepTwoTitle, Beside::Dropping, 1, TicksInside);
     }},
    {"Start_while_step_one_polls",
     [](World& w) {
       StepOnePolls(w);
       // Step one keeps polling inside the second Step ONE box, and HOME there opens its question
       // over that box.
       ClickStartAt(w, (HandlerStartMs + 20) * UsPerMs);
       PressHomeAt(w, HandlerStartMs + 500);
     },
     [](const World& w) {
       ExpectBox(w, StepOneTitle, Beside::StepOne, 1, false);
       ExpectBox(w, StepTwoTitle, std::nullopt, 2, false);
     }},
    {"Start_inside_the_Step_TWO_question",
     [](World& w) {
       StepOnePolls(w);
       PressHomeAt(w, HandlerStartMs + 50);  // seen at 1100 ms; the question opens 200 ms later
       ClickStartAt(w, (HandlerStartMs + 700) * UsPerMs);
     },
     [](const World& w) {
       ExpectBox(w, StepTwoTitle, std::nullopt, 1, false);
       ExpectBox(w, StepOneTitle, std::nullopt, 2, false);
     }},
    {"Start_while_step_two_polls",
     [](World& w) {
       // Step two samples inside Start's box and mining begins there, along a row of rocks.
       w.boxAnswerMs = LongBoxMs;
       for (int dx = 1; dx <= RockChainPx; ++dx) w.PaintRock({RockCentre.x + dx, RockCentre.y});
       w.sim.UserMoveCursor(InventoryIcon.x, InventoryIcon.y);
       w.main->SetWindowState(MinimisedState);
       w.main->Subtimer2.SetEnabled(true);
       ClickStartAt(w, (HandlerStartMs + 20) * UsPerMs);
       PressHomeAt(w, HandlerStartMs + 500);
     },
     [](const World& w) { ExpectBox(w, StepOneTitle, Beside::StepTwo, 1, TicksInside); }},
    {"Start_rejected_inside_a_mining_ticks_yield",
     [](World& w) {
       TypeAt(w, (HandlerStartMs + 10) * UsPerMs, ClicksPerSecondBox, "12");
       ClickStartAt(w, (HandlerStartMs + 10) * UsPerMs + 500);
       MineARowOfRocks(w);
     },
     [](const World& w) {
       ExpectBox(w, "Too many clicks per second", Beside::Mining, 1, TickWaitsUnder);
     }},
    {"Start_rejected_during_dropping",
     [](World& w) {
       TypeAt(w, (FirstDropTickMs + 80) * UsPerMs, PickaxesBox, "");
       ClickStartAt(w, (FirstDropTickMs + 80) * UsPerMs);
       HandOverToDropping(w);
     },
     [](const World& w) { ExpectBox(w, "Too few picks", Beside::Dropping, 1, TicksInside); }},
};

// Runs the scenario to its end without a stop and lists every yield, message box and blocking
// wait in its log, with a time inside each at which CTRL+S can be pressed.
std::vector<UserMoment> MomentsOfACleanRun(const Scenario& scenario) {
  World w(true);
  scenario.run(w);
  w.sim.RunUntil(HandlerStartMs + AfterwardsMs);
  if (scenario.cleanRunShows) scenario.cleanRunShows(w);
  return MomentsInTheLog(w.sim, (HandlerStartMs + AfterwardsMs / 2) * UsPerMs);  // over by then
}

// Once the notice is up nothing more is sent; the window is back for the user, in front and
// focused, and no longer topmost.
void ExpectStoppedSinceTheNotice(World& w) {
  ExpectStoppedWithNothingAfter(w.sim, *w.main, StopText);
  EXPECT_FALSE(w.sim.IsTopmost(w.window));
  EXPECT_EQ(w.sim.FocusedWindow(), w.window);
}

void ExpectNothingSentAfterTheNotice(const Scenario& scenario, const UserMoment& moment) {
  SCOPED_TRACE(std::string(scenario.name) + ", CTRL+S " + moment.where);
  World w(false);
  w.stopPressUs = moment.atUs;
  w.sim.AtUs(
      moment.atUs, [](sim::SimDesktop& s) { s.UserPressCtrlS(); }, "CTRL+S");
  scenario.run(w);
  w.sim.RunUntil(HandlerStartMs + AfterwardsMs);
  ExpectStoppedSinceTheNotice(w);
}

// CTRL+S and then Start, both while a drop tick waits: the stop is handled first, and the click
// runs inside the stop's own yield, before the notice. Step one may begin there, but the stop
// still ends with every timer off, so a HOME after the notice samples nothing.
TEST(StopThenStartInOneWaitTest, TheStopEndsWithEveryTimerOff) {
  World w(false);
  w.sim.At(FirstDropTickMs + 50, [](sim::SimDesktop& s) { s.UserPressCtrlS(); });
  w.sim.At(FirstDropTickMs + 80, [window = w.window](sim::SimDesktop& s) {
    s.UserClick(window, "Command1");
  });
  PressHomeAt(w, FirstDropTickMs + 5000);
  HandOverToDropping(w);
  w.sim.RunUntil(HandlerStartMs + AfterwardsMs);
  ExpectStoppedSinceTheNotice(w);
}

class StopEverywhereTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(StopEverywhereTest, NothingIsSentAfterTheNotice) {
  const std::vector<UserMoment> moments = MomentsOfACleanRun(GetParam());
  ASSERT_FALSE(moments.empty());
  for (const UserMoment& moment : moments) {
    ExpectNothingSentAfterTheNotice(GetParam(), moment);
    if (::testing::Test::HasFailure()) break;  // one failing moment tells the story
  }
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, StopEverywhereTest, ::testing::ValuesIn(Scenarios),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    StartDuringARun, StopEverywhereTest, ::testing::ValuesIn(StartDuringARunScenarios),
    [](const auto& info) { return std::string(info.param.name); });

// The fruitless search yields 10,800 times; its moments are shared out among shards that ctest
// runs side by side.
constexpr int FruitlessShards = 24;

const Scenario FruitlessSearch{"fruitless_search", [](World& w) {
                                 w.RunTimerHandler(w.main->MainTimer1, &MainForm::MiningTick);
                               }};

const std::vector<UserMoment>& FruitlessSearchMoments() {
  static const std::vector<UserMoment> moments = MomentsOfACleanRun(FruitlessSearch);
  return moments;
}

class StopInAFruitlessSearchTest : public ::testing::TestWithParam<int> {};

TEST_P(StopInAFruitlessSearchTest, NothingIsSentAfterTheNotice) {
  const std::vector<UserMoment>& moments = FruitlessSearchMoments();
  // Every yield of the search, its camera turn and its inventory click's wait.
  ASSERT_EQ(moments.size(), static_cast<std::size_t>(SearchProbeCount) + 2u);
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < moments.size();
       i += FruitlessShards) {
    ExpectNothingSentAfterTheNotice(FruitlessSearch, moments[i]);
    if (::testing::Test::HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, StopInAFruitlessSearchTest, ::testing::Range(0, FruitlessShards));

}  // namespace
}  // namespace orv::testing
