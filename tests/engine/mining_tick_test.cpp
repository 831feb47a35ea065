// The mining tick on the simulated desktop: the hand-over on a full inventory, the search's
// clicks, waits and camera turns in virtual time, how a search reads the screen, and a stop
// that arrives while the tick yields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "calibrated_run.h"
#include "engine/inventory.h"
#include "engine/search_probes.h"
#include "engine_fixture.h"
#include "mining_scene.h"
#include "platform/windows_api.h"
#include "sim_timeline.h"

namespace orv::testing {
namespace {

constexpr std::uint64_t TickStartMs = 1000;
constexpr std::uint32_t NeverDueMs = 1'000'000'000;

// The input of a mined rock from the moment the option is clicked: the click, the 20 ms turn
// and the click on the inventory icon.
std::vector<std::string> MinedEnding(std::uint64_t clickMs) {
  const std::string click = "t=" + std::to_string(clickMs) + " ";
  const std::string turned = "t=" + std::to_string(clickMs + 20) + " ";
  const std::string shown = "t=" + std::to_string(clickMs + 120) + " ";
  return {
      click + "mouse_event(2, 0, 0, 0, 0)",
      click + "mouse_event(4, 0, 0, 0, 0)",
      click + "keybd_event(37, 0, 0, 0)",
      click + "Sleep(20)",
      turned + "keybd_event(37, 0, 2, 0)",
      turned + "SetCursorPos(900, 200)",
      turned + "Sleep(100)",
      shown + "mouse_event(2, 0, 0, 0, 0)",
      shown + "mouse_event(4, 0, 0, 0, 0)"};
}

// The input of opening the menu on a hit at t.
std::vector<std::string> OpenedMenu(std::uint64_t hitMs, ScreenPoint hit) {
  const std::string at = "t=" + std::to_string(hitMs) + " ";
  const std::string clicked = "t=" + std::to_string(hitMs + 200) + " ";
  return {
      at + "SetCursorPos(" + std::to_string(hit.x) + ", " + std::to_string(hit.y) + ")",
      at + "Sleep(200)", clicked + "mouse_event(8, 0, 0, 0, 0)",
      clicked + "mouse_event(16, 0, 0, 0, 0)", clicked + "Sleep(200)"};
}

std::vector<std::string> Joined(
    std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

ScreenPoint Offset(ScreenPoint from, PixelOffset by) { return {from.x + by.dx, from.y + by.dy}; }

class MiningTickTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    main->Load();
    Calibrate(
        *main, {.rock = RockCentre,
                .rockColor = Rock,
                .buckle = InventoryIcon,
                .emptyColor = Ground,
                .screenDC = GetDC(0)});
    sim.Screen().Fill({0, 0, 1024, 768}, Ground);
    sim.SetScene(&scene);
  }
  void TearDown() override {
    sim.SetScene(nullptr);
    EngineTest::TearDown();
  }

  void PaintRock(ScreenPoint at) { sim.Screen().Set(at.x, at.y, Rock); }

  // One mining tick at t=1000, with MainTimer1 enabled as in the Mining phase. The handler is
  // called as the timer would call it; the timer itself is never due, so that a tick lasting
  // longer than its interval is not followed by more ticks.
  void RunTick() {
    sim.RunUntil(TickStartMs);
    main->MainTimer1.SetInterval(NeverDueMs);
    main->MainTimer1.SetEnabled(true);
    sim.ClearLog();
    main->MiningTick();
  }

  // Log entries from the first DoEvents after entry `from` up to entry `to`.
  std::size_t YieldsBetween(std::size_t from, std::size_t to) const {
    std::size_t yields = 0;
    for (std::size_t i = from; i < to && i < sim.Log().size(); ++i)
      yields += sim.Log()[i].call == "DoEvents()";
    return yields;
  }
  std::size_t IndexOfCall(const std::string& call, std::size_t occurrence = 0) const {
    for (std::size_t i = 0; i < sim.Log().size(); ++i) {
      if (sim.Log()[i].call == call && occurrence-- == 0) return i;
    }
    ADD_FAILURE() << "no " << call;
    return sim.Log().size();
  }

  // CTRL+S: handled in the tick's next yield, where the stop runs nested (its notice is
  // answered after a second).
  void StopMiningAt(std::uint64_t atUs) {
    sim.AtUs(atUs, [](sim::SimDesktop& desktop) { desktop.UserPressCtrlS(); });
  }

  MiningScene scene;
};

TEST_F(MiningTickTest, HitWhoseMenuShowsTheOptionInPlaceIsMined) {
  const ScreenPoint hit = Offset(RockCentre, SearchProbes()[0]);  // (501, 400)
  PaintRock(hit);
  RunTick();

  EXPECT_EQ(
      Timeline(sim, InputCalls),
      Joined(
          Joined(OpenedMenu(1000, hit), {"t=1400 SetCursorPos(486, 427)", "t=1400 Sleep(200)"}),
          MinedEnding(1600)));
  EXPECT_EQ(main->Run().RockPt, hit);
  EXPECT_EQ(main->CurrentPhase(), Phase::Mining);
  EXPECT_EQ(scene.PressesOf(sim::MouseButton::Left).front(), (ScreenPoint{486, 427}));
  // 400 ms for the menu, 200 ms on the option, 20 ms of turn and 100 ms before the icon click.
  EXPECT_GE(sim.NowMs(), 1720u);
}

TEST_F(MiningTickTest, MenuScanTakesTheLeftmostCyanPixelWithinReach) {
  const ScreenPoint hit{544, 425};  // radius 51, angle 30
  PaintRock(hit);
  // Cyan 51 px left (just out of reach), 20 px right and 30 px right of the expected place.
  scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{-51, 30, 20}; };
  RunTick();

  EXPECT_EQ(
      Timeline(sim, InputCalls),
      Joined(
          Joined(OpenedMenu(1000, hit), {"t=1400 SetCursorPos(549, 452)", "t=1400 Sleep(200)"}),
          MinedEnding(1600)));
  EXPECT_EQ(main->Run().RockPt, hit);  // the hit, not the scan position
}

TEST_F(MiningTickTest, FailedScanLeavesTheMenuOpenAndGoesOnWithTheNextAngle) {
  const ScreenPoint firstHit = Offset(RockCentre, SearchProbes()[0]);   // (501, 400)
  const ScreenPoint secondHit = Offset(RockCentre, SearchProbes()[1]);  // (500, 400)
  PaintRock(firstHit);
  PaintRock(secondHit);
  // The first menu's cyan pixels lie 1 px beyond either end of the scan.
  scene.optionShifts = [firstHit](ScreenPoint click) {
    return click == firstHit ? std::vector<std::int32_t>{-51, 51} : std::vector<std::int32_t>{0};
  };
  sim.SetLogOptions({.pixelReads = true, .yields = true});
  RunTick();

  EXPECT_EQ(
      Timeline(sim, InputCalls),
      Joined(
          Joined(
              Joined(OpenedMenu(1000, firstHit), OpenedMenu(1400, secondHit)),
              {"t=1800 SetCursorPos(485, 427)", "t=1800 Sleep(200)"}),
          MinedEnding(2000)));
  // 101 scan positions, each after a yield, then the yield before the next probe.
  EXPECT_EQ(
      YieldsBetween(IndexOfCall("Sleep(200)", 1), IndexOfCall("SetCursorPos(500, 400)")), 102u);
  EXPECT_EQ(main->Run().RockPt, secondHit);

  // The menu is read on the live screen: the full check, then for the first hit the expected
  // place and the 101 scan positions (hit - 65 to hit + 35, 27 px below), for the second hit
  // the expected place alone. At most 102 reads per hit.
  const std::string d = std::to_string(main->Run().ScreenDC);
  auto read = [&d](std::int32_t x, std::int32_t y) {
    return "GetPixel(" + d + ", " + std::to_string(x) + ", " + std::to_string(y) + ")";
  };
  std::vector<std::string> expectedReads = {
      read(InventoryIcon.x + 63, InventoryIcon.y + 262), read(486, 427)};
  for (std::int32_t x = 436; x <= 536; ++x) expectedReads.push_back(read(x, 427));
  expectedReads.push_back(read(485, 427));
  std::vector<std::string> reads;
  for (const std::string& call : sim.Calls({"GetPixel"}))
    reads.push_back(call.substr(0, call.find(" = ")));
  EXPECT_EQ(reads, expectedReads);
}

TEST_F(MiningTickTest, FruitlessSearchMakesEveryProbeThenTurnsFurther) {
  sim.SetLogOptions({.pixelReads = true, .yields = true});
  RunTick();

  EXPECT_EQ(
      Timeline(sim, InputCalls),
      (std::vector<std::string>{
          "t=1000 keybd_event(37, 0, 0, 0)", "t=1000 Sleep(255)", "t=1255 keybd_event(37, 0, 2, 0)",
          "t=1255 SetCursorPos(900, 200)", "t=1255 Sleep(100)", "t=1355 mouse_event(2, 0, 0, 0, 0)",
          "t=1355 mouse_event(4, 0, 0, 0, 0)"}));
  EXPECT_EQ(CountCalls(sim, "DoEvents"), 10800u);
  EXPECT_EQ(main->Run().RockPt, RockCentre);
  EXPECT_EQ(main->CurrentPhase(), Phase::Mining);

  // No time passes and nothing changes the screen: each part of the screen is copied once,
  // and the copies together hold every probe.
  std::vector<PixelRect> copies;
  for (const std::string& call : sim.Calls({"CaptureScreen"})) {
    PixelRect rect;
    ASSERT_EQ(
        std::sscanf(
            call.c_str(), "CaptureScreen(%*d, %d, %d, %d, %d)", &rect.left, &rect.top, &rect.right,
            &rect.bottom),
        4);
    for (const PixelRect& earlier : copies) {
      EXPECT_FALSE(
          rect.left < earlier.right && earlier.left < rect.right && rect.top < earlier.bottom &&
          earlier.top < rect.bottom)
          << call;
    }
    copies.push_back(rect);
  }
  std::int64_t copiedPixels = 0;
  for (const PixelRect& rect : copies) copiedPixels += std::int64_t{rect.Width()} * rect.Height();
  for (const PixelOffset& probe : SearchProbes()) {
    const ScreenPoint at = Offset(RockCentre, probe);
    EXPECT_TRUE(std::any_of(
        copies.begin(), copies.end(),
        [at](const PixelRect& r) {
          return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom;
        }))
        << at.x << ", " << at.y;
  }
  // Less than the square around the disk: 593 x 593 pixels.
  EXPECT_LT(copiedPixels, 593 * 593);
}

TEST_F(MiningTickTest, RockPointMovedDuringAYieldIsSearchedAroundAtOnce) {
  // Calibration step one can run inside the search's yields and move RockPt: the next probe
  // lies around the new point, read from a new capture. Far from the old point, a rock pixel
  // 1 px above the new one is found at radius 1, angle 272.
  constexpr ScreenPoint newCentre{150, 120};
  PaintRock({150, 119});
  sim.SetCosts({.doEventsUs = 1000});
  sim.AtUs(1'050'000, [this, newCentre](sim::SimDesktop&) { SetRockPoint(*main, newCentre); });
  RunTick();

  ASSERT_FALSE(Timeline(sim, {"SetCursorPos"}).empty());
  EXPECT_EQ(sim.Calls({"SetCursorPos"}).front(), "SetCursorPos(150, 119)");
  EXPECT_EQ(main->Run().RockPt, (ScreenPoint{150, 119}));
}

TEST_F(MiningTickTest, NewScreenContextDuringAYieldIsCapturedThrough) {
  sim.SetCosts({.doEventsUs = 1000});
  Hdc fresh = 0;
  sim.AtUs(1'050'000, [this, &fresh](sim::SimDesktop& desktop) {
    fresh = desktop.GetDC(0);
    SetScreenContext(*main, fresh);
  });
  const Hdc first = main->Run().ScreenDC;
  sim.SetLogOptions({.pixelReads = true});
  RunTick();

  // Every copy before the change goes through the first context, every one after it through
  // the new one, beginning with the probe right after that yield.
  std::size_t copiesAfter = 0;
  for (const sim::LogEntry& entry : sim.Log()) {
    if (CallName(entry.call) != "CaptureScreen") continue;
    const bool after = entry.timeUs >= 1'050'000;
    copiesAfter += after;
    EXPECT_EQ(
        entry.call.rfind("CaptureScreen(" + std::to_string(after ? fresh : first) + ", ", 0), 0u)
        << entry.ToString();
  }
  EXPECT_GT(copiesAfter, 0u);
  const auto firstAfter = std::find_if(
      sim.Log().begin(), sim.Log().end(),
      [](const sim::LogEntry& e) { return e.timeUs >= 1'050'000 && CallName(e.call) != "GetDC"; });
  ASSERT_NE(firstAfter, sim.Log().end());
  EXPECT_EQ(CallName(firstAfter->call), "CaptureScreen");
}

// --- the hand-over on a full inventory -------------------------------------------------------

struct HandOverCase {
  const char* pickaxesText;
  std::int16_t dropSlot;
};
void PrintTo(const HandOverCase& c, std::ostream* os) { *os << '"' << c.pickaxesText << '"'; }

class HandOverTest : public MiningTickTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, FullInventoryHandsOverToDroppingWithoutAProbe) {
  SetAcceptedPickaxes(*main, 4);  // as Start accepted the box's "4" for this run
  PaintFullCheckPoint(sim.Screen(), *main, OreInLastSlot);
  PaintRock(Offset(RockCentre, SearchProbes()[0]));
  main->Ctl("Text2").SetText(GetParam().pickaxesText);
  struct AtIconClick {
    bool mining, dropping;
    std::int16_t dropSlot;
  } atIconClick{true, true, -1};
  scene.onPress = [&](const SceneClick&) {
    atIconClick = {main->MainTimer1.Enabled(), main->MainTimer2.Enabled(), main->Run().DropSlot};
  };
  sim.SetLogOptions({.pixelReads = true, .yields = true});
  RunTick();

  EXPECT_EQ(
      Timeline(sim, InputCalls),
      (std::vector<std::string>{
          "t=1000 SetCursorPos(900, 200)", "t=1000 Sleep(100)", "t=1100 mouse_event(2, 0, 0, 0, 0)",
          "t=1100 mouse_event(4, 0, 0, 0, 0)"}));
  EXPECT_EQ(CountCalls(sim, "DoEvents"), 0u);
  EXPECT_EQ(CountCalls(sim, "CaptureScreen"), 0u);
  // MainTimer1 off and DropSlot set before the click, MainTimer2 on after it.
  EXPECT_FALSE(atIconClick.mining);
  EXPECT_FALSE(atIconClick.dropping);
  EXPECT_EQ(atIconClick.dropSlot, GetParam().dropSlot);
  EXPECT_EQ(main->Run().DropSlot, GetParam().dropSlot);
  EXPECT_EQ(main->CurrentPhase(), Phase::Dropping);
  EXPECT_EQ(main->Run().RockPt, RockCentre);
}

// A count of one or more in the box is taken as it reads; anything that reads below one (the
// box emptied, a word, 0, a negative number, a fraction rounding to 0) keeps the run's 4.
INSTANTIATE_TEST_SUITE_P(
    PickaxeTexts, HandOverTest,
    ::testing::Values(
        HandOverCase{"4", 4}, HandOverCase{"14", 14}, HandOverCase{"2", 2}, HandOverCase{"2.5", 2},
        HandOverCase{"3.5", 4}, HandOverCase{"0.6", 1}, HandOverCase{"99999999999", 32767},
        HandOverCase{"", 4}, HandOverCase{"abc", 4}, HandOverCase{"0", 4}, HandOverCase{"-3", 4},
        HandOverCase{"0.4", 4}, HandOverCase{"0.5", 4}, HandOverCase{"-99999999999", 4}));

TEST_F(MiningTickTest, TheCountStartAcceptedStandsForABoxEmptiedDuringTheRun) {
  main->Ctl("Text2").SetText("3");
  main->StartRun();  // its Step ONE box is answered after a second
  ASSERT_TRUE(main->Subtimer1.Enabled());
  main->Subtimer1.SetEnabled(false);
  main->Ctl("Text2").SetText("");
  PaintFullCheckPoint(sim.Screen(), *main, OreInLastSlot);
  RunTick();
  EXPECT_EQ(main->Run().DropSlot, 3);
  EXPECT_EQ(main->CurrentPhase(), Phase::Dropping);
}

// --- a stop while the tick yields ------------------------------------------------------------

class MiningStopTest : public MiningTickTest {
 protected:
  void SetUp() override {
    MiningTickTest::SetUp();
    // Every yield takes 1 ms, so that a stop can fall into a chosen one.
    sim.SetCosts({.doEventsUs = 1000});
    sim.SetLogOptions({.yields = true});
  }
  // Schedules the stop `delayUs` after the right click on `hit`; the menu scan's yields begin
  // 200 ms after the right click, one per millisecond.
  void StopAfterRightClickOn(ScreenPoint hit, std::uint64_t delayUs) {
    scene.onPress = [this, hit, delayUs](const SceneClick& click) {
      if (click.button == sim::MouseButton::Right && click.at == hit)
        StopMiningAt(click.timeUs + delayUs);
    };
  }
};

TEST_F(MiningStopTest, StopBetweenProbesEndsTheTickBeforeTheNextProbe) {
  // Probe 190 (radius 6, angle 20) would hit; the stop comes in the yield before probe 184.
  const ScreenPoint hit = Offset(RockCentre, SearchProbes()[190]);
  ASSERT_EQ(hit, (ScreenPoint{505, 402}));
  PaintRock(hit);
  StopMiningAt(1'185'000);
  RunTick();

  EXPECT_EQ(Timeline(sim, InputCalls), std::vector<std::string>{});
  EXPECT_EQ(CountCalls(sim, "DoEvents"), 185u + 1u);  // and the stop's own yield
  EXPECT_EQ(main->Run().RockPt, RockCentre);
}

TEST_F(MiningStopTest, WithoutTheStopTheSameSearchMinesThatRock) {
  const ScreenPoint hit = Offset(RockCentre, SearchProbes()[190]);
  PaintRock(hit);
  RunTick();
  EXPECT_EQ(sim.Calls({"SetCursorPos"}).front(), "SetCursorPos(505, 402)");
}

// The menu opened by the hit's right click stays as it is; nothing after the stop clicks it.
const std::vector<std::string> MenuOpenedOnTheFirstProbe = {
    "SetCursorPos(501, 400)", "Sleep(200)", "mouse_event(8, 0, 0, 0, 0)",
    "mouse_event(16, 0, 0, 0, 0)", "Sleep(200)"};

TEST_F(MiningStopTest, StopDuringAScanThatWouldFindTheOptionEndsTheTickWithoutAClick) {
  const ScreenPoint hit = Offset(RockCentre, SearchProbes()[0]);
  PaintRock(hit);
  scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{20}; };
  StopAfterRightClickOn(hit, 220'000);  // in the 20th of the 71 scan positions
  RunTick();

  EXPECT_EQ(sim.Calls(InputCalls), MenuOpenedOnTheFirstProbe);
  // The probe's yield, 20 scan positions' yields, and the stop's own yield.
  EXPECT_EQ(CountCalls(sim, "DoEvents"), 1u + 20u + 1u);
  EXPECT_EQ(main->Run().RockPt, RockCentre);
  EXPECT_FALSE(main->MainTimer1.Enabled());
}

TEST_F(MiningStopTest, StopDuringAFailedScanEndsTheTickBeforeTheNextProbe) {
  const ScreenPoint hit = Offset(RockCentre, SearchProbes()[0]);
  PaintRock(hit);
  PaintRock(Offset(RockCentre, SearchProbes()[1]));  // would be mined next
  scene.optionShifts = [hit](ScreenPoint click) {
    return click == hit ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{0};
  };
  StopAfterRightClickOn(hit, 220'000);
  RunTick();

  EXPECT_EQ(sim.Calls(InputCalls), MenuOpenedOnTheFirstProbe);
  EXPECT_EQ(CountCalls(sim, "DoEvents"), 1u + 20u + 1u);
  EXPECT_EQ(main->Run().RockPt, RockCentre);
}

TEST_F(
    MiningStopTest, StopDuringAFailedScanAfterTheLastProbeEndsTheTickWithoutTurnOrInventoryClick) {
  const ScreenPoint hit = Offset(RockCentre, SearchProbes()[SearchProbeCount - 1]);
  ASSERT_EQ(hit, (ScreenPoint{795, 389}));
  PaintRock(hit);
  scene.optionShifts = [](ScreenPoint) { return std::vector<std::int32_t>{}; };
  StopAfterRightClickOn(hit, 220'000);
  RunTick();

  EXPECT_EQ(
      sim.Calls(InputCalls),
      (std::vector<std::string>{
          "SetCursorPos(795, 389)", "Sleep(200)", "mouse_event(8, 0, 0, 0, 0)",
          "mouse_event(16, 0, 0, 0, 0)", "Sleep(200)"}));
  EXPECT_EQ(main->Run().RockPt, RockCentre);
}

}  // namespace
}  // namespace orv::testing
