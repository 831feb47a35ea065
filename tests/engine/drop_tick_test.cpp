// Dropping passes on the simulated desktop: which slots are right-clicked and which drop
// options clicked, the waits of one tick in virtual time, how a pass ends, and what a DropSlot
// outside the grid does.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "calibrated_run.h"
#include "engine/inventory.h"
#include "engine_fixture.h"
#include "mining_scene.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"

namespace orv::testing {
namespace {

constexpr Colorref EmptySlot = Rgb(62, 53, 41);
constexpr Colorref OreInLastSlot = Rgb(120, 40, 40);
constexpr ScreenPoint InventoryIcon{700, 300};
constexpr std::uint32_t DropIntervalMs = 500;
constexpr std::int32_t NoSlot = -100;

ScreenPoint SlotOnScreen(std::int32_t slot) {
  const PixelOffset offset = SlotOffset(slot);
  return {InventoryIcon.x + offset.dx, InventoryIcon.y + offset.dy};
}

ScreenPoint DropOptionOnScreen(std::int32_t slot) {
  const ScreenPoint point = SlotOnScreen(slot);
  const PixelOffset offset = DropOptionOffset(SlotRow(slot), SlotColumn(slot));
  return {point.x + offset.dx, point.y + offset.dy};
}

class DropTickTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    main->Load();
    Calibrate(*main, {.buckle = InventoryIcon, .emptyColor = EmptySlot, .screenDC = GetDC(0)});
    SetLastSlot(OreInLastSlot);
    sim.SetScene(&scene);
    // Mining resumes after the pass; keep its first tick out of the way.
    main->MainTimer1.SetInterval(600'000);
  }
  void TearDown() override {
    sim.SetScene(nullptr);
    EngineTest::TearDown();
  }

  void SetLastSlot(Colorref color) { PaintFullCheckPoint(sim.Screen(), *main, color); }

  // Enables MainTimer2 at t=0 and runs its ticks until it hands back to mining. Returns the
  // number of ticks.
  int RunDropPass() {
    sim.ClearLog();
    main->MainTimer2.SetEnabled(true);
    int ticks = 0;
    while (main->MainTimer2.Enabled() && ticks < 40) {
      ++ticks;
      sim.RunUntil(static_cast<std::uint64_t>(ticks) * DropIntervalMs);
    }
    return ticks;
  }

  MiningScene scene;
};

TEST_F(DropTickTest, OneSlotPerTickWithItsWaits) {
  SetDropSlot(*main, 4);
  main->MainTimer2.SetEnabled(true);
  sim.ClearLog();
  sim.RunUntil(DropIntervalMs);

  // Slot 4, the first of row 1: right click at InvPt + (-66, 82), option at InvPt + (-90, 123).
  EXPECT_EQ(
      Timeline(sim, InputCalls),
      (std::vector<std::string>{
          "t=500 SetCursorPos(634, 382)", "t=500 Sleep(100)", "t=600 mouse_event(8, 0, 0, 0, 0)",
          "t=600 mouse_event(16, 0, 0, 0, 0)", "t=600 Sleep(100)", "t=700 SetCursorPos(610, 423)",
          "t=700 mouse_event(2, 0, 0, 0, 0)", "t=700 mouse_event(4, 0, 0, 0, 0)",
          "t=700 Sleep(100)"}));
  EXPECT_EQ(main->Run().DropSlot, 5);
  EXPECT_EQ(main->CurrentPhase(), Phase::Dropping);
}

struct PassCase {
  const char* name;
  std::int16_t startSlot;
  std::int32_t lastSlotEmptiedBySlot;  // the drop that makes the last slot read empty; NoSlot: none
  bool lastSlotEmptyAtStart;
  std::int32_t firstDropped;  // NoSlot when nothing is dropped
  std::int32_t lastDropped;
  std::int16_t dropSlotAfter;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class DropPassTest : public DropTickTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(DropPassTest, DropsTheSlotsFromTheStartThenHandsBackToMining) {
  const PassCase& c = GetParam();
  SetDropSlot(*main, c.startSlot);
  if (c.lastSlotEmptyAtStart) SetLastSlot(EmptySlot);
  if (c.lastSlotEmptiedBySlot != NoSlot) {
    scene.onPress =
        [this, option = DropOptionOnScreen(c.lastSlotEmptiedBySlot)](const SceneClick& click) {
          if (click.button == sim::MouseButton::Left && click.at == option) SetLastSlot(EmptySlot);
        };
  }
  sim.SetLogOptions({.pixelReads = true});
  const int ticks = RunDropPass();

  std::vector<ScreenPoint> slots, options;
  if (c.firstDropped != NoSlot) {
    for (std::int32_t slot = c.firstDropped; slot <= c.lastDropped; ++slot) {
      slots.push_back(SlotOnScreen(slot));
      options.push_back(DropOptionOnScreen(slot));
    }
  }
  EXPECT_EQ(scene.PressesOf(sim::MouseButton::Right), slots);
  EXPECT_EQ(scene.PressesOf(sim::MouseButton::Left), options);
  // One tick per slot, then the ending tick, which clicks nothing and reads the last slot too.
  const int droppingTicks = static_cast<int>(slots.size());
  EXPECT_EQ(ticks, droppingTicks + 1);
  EXPECT_EQ(CountCalls(sim, "GetPixel"), static_cast<std::size_t>(ticks));
  EXPECT_EQ(CountCalls(sim, "mouse_event"), 4u * slots.size());
  EXPECT_EQ(main->Run().DropSlot, c.dropSlotAfter);
  EXPECT_EQ(main->CurrentPhase(), Phase::Mining);
  if (!options.empty()) {
    ScreenPoint cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor, options.back());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Passes, DropPassTest,
    ::testing::Values(
        PassCase{"one_pickaxe", 1, NoSlot, false, 1, 27, 28},
        PassCase{"four_pickaxes", 4, NoSlot, false, 4, 27, 28},
        PassCase{"fourteen_pickaxes", 14, NoSlot, false, 14, 27, 28},
        PassCase{"last_slot_emptied_by_its_drop", 4, 27, false, 4, 27, 28},
        PassCase{"last_slot_reads_empty_after_slot_10", 4, 10, false, 4, 10, 11},
        PassCase{"last_slot_empty_at_once", 4, NoSlot, true, NoSlot, NoSlot, 4},
        PassCase{"already_past_the_last_slot", 28, NoSlot, false, NoSlot, NoSlot, 28},
        PassCase{
            "saturated_count", std::numeric_limits<std::int16_t>::max(), NoSlot, false, NoSlot,
            NoSlot, std::numeric_limits<std::int16_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

// A pass never starts on a pickaxe's slot: the hand-over gives at least one. A drop tick that
// finds less is a fault of the program, and the debug and sanitizer builds stop on it at once
// rather than drop slot 0.
#if !defined(NDEBUG)
TEST_F(DropTickTest, APassStartingOnTheFirstPickaxeIsAFaultOfTheProgram) {
  for (const std::int16_t slot : {std::int16_t{0}, std::int16_t{-5},
                                  std::numeric_limits<std::int16_t>::min()}) {
    SCOPED_TRACE(slot);
    SetDropSlot(*main, slot);
    EXPECT_DEATH(main->DropTick(), "invariant broken: .*a drop pass starts after the pickaxes");
  }
}
#endif

TEST_F(DropTickTest, HandOverFromMiningStartsThePassAtThePickaxeCount) {
  // Mining finds the inventory full; the pass begins one drop interval after the hand-over.
  Calibrate(
      *main, {.rock = {300, 300},
              .rockColor = Rgb(110, 90, 70),
              .buckle = InventoryIcon,
              .emptyColor = EmptySlot});
  main->Ctl("Text2").SetText("14");
  main->MainTimer1.SetInterval(1000);
  main->MainTimer1.SetEnabled(true);
  sim.ClearLog();
  sim.RunUntil(1000);
  ASSERT_EQ(main->CurrentPhase(), Phase::Dropping);
  main->MainTimer1.SetInterval(600'000);  // only takes effect when mining is enabled again
  sim.RunUntil(1600);

  // Slot 14 (row 3, column 2) is the first one dropped, 500 ms after the hand-over's click.
  const std::vector<std::string> timeline = Timeline(sim, {"SetCursorPos", "mouse_event"});
  ASSERT_GE(timeline.size(), 6u);
  EXPECT_EQ(timeline[0], "t=1000 SetCursorPos(700, 300)");
  EXPECT_EQ(
      timeline[3], "t=1600 SetCursorPos(" + std::to_string(SlotOnScreen(14).x) + ", " +
                       std::to_string(SlotOnScreen(14).y) + ")");
  EXPECT_EQ(scene.PressesOf(sim::MouseButton::Right).front(), (ScreenPoint{700 + 20, 300 + 156}));
}

}  // namespace
}  // namespace orv::testing
