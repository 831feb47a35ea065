// A whole run on the simulated desktop: the program as it starts up (terms window first), the
// practice mine as the game, and a scripted user who accepts the terms, types the pickaxe count,
// presses Start, answers the message boxes, hovers an ore pixel and the buckle with HOME, lets it
// mine for an hour of virtual time, presses CTRL+S and closes the main window. The facts are read
// from the mine's log and counters: ore mined and dropped, every drop pass right-clicking exactly
// the slots after the pickaxes and choosing their drop option, no pickaxe dropped, the Left arrow
// released within each camera turn and up at the end, no input after the stop message, the
// program ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/orveler_program.h"
#include "platform/platform.h"
#include "platform/sim/sim_desktop.h"
#include "practice/sim/practice_scene.h"
#include "practice_player.h"

namespace orv {
namespace {

using practice::testing::FindColor;
using practice::testing::LogLine;
using practice::testing::ParseLogLine;

constexpr int Pickaxes = 3;  // not the pickaxe box's default 4, so that the typed text counts
constexpr int LastSlot = 27;
constexpr std::uint64_t HourMs = 60 * 60 * 1000;
// The camera turns: the Left arrow held 20 ms after a rock is mined, 255 ms after a search in vain.
constexpr std::uint64_t TurnAfterMineMs = 20;
constexpr std::uint64_t TurnAfterMissMs = 255;
constexpr char LeftArrowDown[] = "keybd_event(37, 0, 0, 0)";
constexpr char LeftArrowUp[] = "keybd_event(37, 0, 2, 0)";

// When the scripted user acts (virtual milliseconds). Each message box is answered OK one second
// after it opens; the user's next step comes after that.
constexpr std::uint64_t AgreeAtMs = 500;
constexpr std::uint64_t TypeAtMs = 1000;
constexpr std::uint64_t StartAtMs = 1500;  // Step ONE opens; answered at 2500
constexpr std::uint64_t RockSampleAtMs =
    3000;  // HOME held 300 ms; Step TWO opens, answered a second later
constexpr std::uint64_t BuckleSampleAtMs = 6000;  // HOME held 300 ms; mining starts
constexpr std::uint64_t HomeHoldMs = 300;
constexpr std::uint64_t StopAtMs = BuckleSampleAtMs + HourMs;
constexpr std::uint64_t CloseAtMs = StopAtMs + 5000;
constexpr std::uint64_t EndMs = CloseAtMs + 5000;

constexpr char StepOneTitle[] = "Tessik's ORVELER: Step ONE";
constexpr char StepTwoTitle[] = "Tessik's ORVELER: Step TWO";
constexpr char StopTitle[] = "Tessik's orveler";

practice::PracticeOptions MineOptions() {
  practice::PracticeOptions o;
  o.seed = 7;
  o.pickaxes = Pickaxes;
  o.oreAtStart = 10;
  return o;
}

// The right clicks on slots of one drop pass, in order, and whether a right click in the game
// view (mining) came after it; the pass under way when the run stopped has none.
struct DropPass {
  std::vector<int> slots;
  bool miningFollowed = false;
};

std::vector<DropPass> DropPasses(const std::vector<LogLine>& log) {
  std::vector<DropPass> passes;
  DropPass pass;
  for (const LogLine& line : log) {
    if (line.Is("game", "menu-open") && line.fields.at("target") != "slot") {
      if (!pass.slots.empty()) passes.push_back({pass.slots, true});
      pass.slots.clear();
    } else if (line.Is("game", "slot-click") && line.fields.at("button") == "right") {
      pass.slots.push_back(line.Int("slot"));
    }
  }
  if (!pass.slots.empty()) passes.push_back(pass);
  return passes;
}

class SimRun : public ::testing::Test {
 protected:
  void SetUp() override {
    sim.SetCosts(sim::RealisticCosts);
    sim.SetScene(&scene);
    // The mine is a program of its own, its window over the whole screen.
    mineWindow = sim.UserOpenWindow(practice::PracticeMineProcessId, sim.ScreenRect());
    SetPlatform(&sim, &sim);
    program = std::make_unique<OrvelerProgram>();
  }
  void TearDown() override {
    if (HasFailure()) sim.SaveScreenBmp("failed_sim_run.bmp");
    program.reset();
    SetPlatform(nullptr, nullptr);
  }

  // The user's whole part, scheduled up front.
  void ScriptTheUser() {
    const Hwnd intro = program->Intro().hWnd();
    sim.At(
        AgreeAtMs, [intro](sim::SimDesktop& d) { d.UserClick(intro, "Command1"); }, "I Agree");
    sim.At(
        TypeAtMs,
        [this](sim::SimDesktop& d) {
          d.UserType(program->Main().hWnd(), "Text2", std::to_string(Pickaxes));
        },
        "type the pickaxes");
    sim.At(
        StartAtMs, [this](sim::SimDesktop& d) { d.UserClick(program->Main().hWnd(), "Command1"); },
        "Start");
    sim.At(
        RockSampleAtMs,
        [this](sim::SimDesktop& d) {
          rockSample = OrePixelOnScreen();
          d.UserMoveCursor(rockSample.x, rockSample.y);
          d.UserKeyDown(VK_HOME);
        },
        "HOME over an ore pixel");
    sim.At(RockSampleAtMs + HomeHoldMs, [](sim::SimDesktop& d) { d.UserKeyUp(VK_HOME); });
    sim.At(
        BuckleSampleAtMs,
        [this](sim::SimDesktop& d) {
          const ScreenPoint buckle = scene.Model().Buckle();
          d.UserMoveCursor(buckle.x, buckle.y);
          d.UserKeyDown(VK_HOME);
        },
        "HOME over the buckle");
    sim.At(BuckleSampleAtMs + HomeHoldMs, [](sim::SimDesktop& d) { d.UserKeyUp(VK_HOME); });
    sim.At(
        StopAtMs, [](sim::SimDesktop& d) { d.UserPressCtrlS(); }, "CTRL+S");
    sim.At(
        CloseAtMs, [this](sim::SimDesktop& d) { d.UserClose(program->Main().hWnd()); },
        "close the main window");
  }

  // A pixel of the ore colour on an ore rock that is not mined out, nearest its centre.
  ScreenPoint OrePixelOnScreen() {
    for (const practice::RockState& rock : scene.Model().Rocks()) {
      if (rock.kind != practice::RockKind::Ore || rock.depleted) continue;
      const ScreenPoint p =
          FindColor(scene.Model(), practice::Around(rock.center, 3, 3), practice::OreRockColor);
      if (p.x >= 0) return p;
      const ScreenPoint q = FindColor(
          scene.Model(), practice::Around(rock.center, rock.radiusPx, rock.radiusPx),
          practice::OreRockColor);
      if (q.x >= 0) return q;
    }
    ADD_FAILURE() << "no ore pixel on the screen";
    return {0, 0};
  }

  std::vector<LogLine> MineLog() const {
    std::vector<LogLine> lines;
    for (const std::string& text : scene.Model().LogLines()) lines.push_back(ParseLogLine(text));
    return lines;
  }

  sim::SimDesktop sim;
  practice::PracticeScene scene{MineOptions()};
  Hwnd mineWindow = 0;
  std::unique_ptr<OrvelerProgram> program;
  ScreenPoint rockSample{-1, -1};
};

TEST_F(SimRun, AnHourOfMiningDropsOnlyOreAndStopsOnCtrlS) {
  ScriptTheUser();
  program->Start();
  sim.RunUntil(EndMs);

  // The user's part all ran, and the program saw it as a user would.
  for (const sim::ScriptedActionRecord& action : sim.Script())
    EXPECT_TRUE(action.ran) << action.label;
  std::vector<std::string> titles;
  for (const sim::MessageBoxRecord& box : sim.MessageBoxes()) titles.push_back(box.title);
  ASSERT_EQ(titles, (std::vector<std::string>{StepOneTitle, StepTwoTitle, StopTitle}))
      << sim.LogText();
  const sim::MessageBoxRecord& stopBox = sim.MessageBoxes().back();
  EXPECT_EQ(stopBox.text, "Orveling stopped.");
  EXPECT_EQ(program->Main().Run().RockColor, practice::OreRockColor);
  EXPECT_EQ(program->Main().Run().InvPt, scene.Model().Buckle());
  EXPECT_EQ(program->Main().Run().GameWindow, mineWindow);  // the mine, the game of this run

  // Mining went on for the whole hour: ore came in its last ten minutes too.
  const practice::Counters& counters = scene.Model().Stats();
  const std::vector<LogLine> log = MineLog();
  int oreLines = 0, oreInLastTenMinutes = 0, oreDrops = 0, otherDrops = 0;
  for (const LogLine& line : log) {
    if (line.Is("game", "ore")) {
      ++oreLines;
      oreInLastTenMinutes += line.timeMs * 1000 >= (StopAtMs - 10 * 60 * 1000) * 1000.0;
    }
    if (line.Is("game", "drop")) (line.fields.at("item") == "ore" ? oreDrops : otherDrops)++;
  }
  EXPECT_GT(counters.oreMined, 0);
  EXPECT_EQ(oreLines, counters.oreMined);
  EXPECT_GT(oreInLastTenMinutes, 0);
  EXPECT_GT(counters.oreDropped, 0);
  EXPECT_EQ(oreDrops, counters.oreDropped);
  EXPECT_EQ(otherDrops, 0);
  EXPECT_EQ(counters.pickaxesDropped, 0);

  // Every drop pass right-clicked exactly the slots after the pickaxes, up to the last.
  std::vector<int> expectedPass;
  for (int slot = Pickaxes; slot <= LastSlot; ++slot) expectedPass.push_back(slot);
  // A pass that CTRL+S cut short is the start of one.
  const std::vector<DropPass> passes = DropPasses(log);
  EXPECT_GE(passes.size(), 2u);
  for (std::size_t i = 0; i < passes.size(); ++i) {
    if (passes[i].miningFollowed) {
      EXPECT_EQ(passes[i].slots, expectedPass) << "drop pass " << i;
    } else {
      EXPECT_EQ(i, passes.size() - 1) << "drop pass " << i << " not followed by mining";
      const std::vector<int> start(
          expectedPass.begin(),
          expectedPass.begin() +
              static_cast<std::ptrdiff_t>(std::min(passes[i].slots.size(), expectedPass.size())));
      EXPECT_EQ(passes[i].slots, start) << "drop pass " << i << ", stopped";
    }
  }

  // After each right click on a slot, the next option chosen is "drop" on that slot.
  int awaitedSlot = -1;
  for (const LogLine& line : log) {
    if (line.Is("game", "slot-click") && line.fields.at("button") == "right") {
      EXPECT_EQ(awaitedSlot, -1) << "slot " << awaitedSlot
                                 << " got no option before the next right click";
      awaitedSlot = line.Int("slot");
    } else if (line.Is("game", "option") && awaitedSlot >= 0) {
      EXPECT_EQ(line.fields.at("action"), "drop") << "at t=" << line.timeMs;
      EXPECT_EQ(line.fields.count("slot") ? line.Int("slot") : -1, awaitedSlot)
          << "at t=" << line.timeMs;
      awaitedSlot = -1;
    }
  }
  EXPECT_EQ(awaitedSlot, -1);

  // Each press of the Left arrow is released after one wait of a camera turn, with no other input
  // or message of the program in between (the user's own keys may come); the key is up at the end.
  std::optional<std::uint64_t> leftDownUs;
  int turns = 0;
  for (const sim::LogEntry& entry : sim.Log()) {
    if (entry.call == LeftArrowDown) {
      EXPECT_FALSE(leftDownUs.has_value())
          << "the Left arrow pressed again while held at " << entry.ToString();
      leftDownUs = entry.timeUs;
    } else if (entry.call == LeftArrowUp) {
      ASSERT_TRUE(leftDownUs.has_value())
          << "the Left arrow released without a press at " << entry.ToString();
      const std::uint64_t heldUs = entry.timeUs - *leftDownUs;
      EXPECT_TRUE(heldUs == TurnAfterMineMs * 1000 || heldUs == TurnAfterMissMs * 1000)
          << "the Left arrow held " << heldUs << " us at " << entry.ToString();
      leftDownUs.reset();
      ++turns;
    } else if (leftDownUs) {
      for (const char* input : {"SetCursorPos(", "mouse_event(", "keybd_event(", "MessageBox("}) {
        EXPECT_NE(entry.call.rfind(input, 0), 0u)
            << entry.ToString() << " while the Left arrow is held";
      }
    }
  }
  EXPECT_FALSE(leftDownUs.has_value()) << "the Left arrow left down";
  EXPECT_GT(turns, 0);
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);

  // Nothing reached the mine once the stop message was up, and the close ended the program.
  const double stopShownMs = static_cast<double>(stopBox.openedUs) / 1000.0;
  for (const LogLine& line : log) {
    if (!line.words.empty() && line.words[0] == "in") {
      EXPECT_LT(line.timeMs, stopShownMs) << "input after the stop message at t=" << line.timeMs;
    }
  }
  EXPECT_GT(stopBox.closedUs, stopBox.openedUs);
  EXPECT_TRUE(sim.ProgramEnded());
  EXPECT_LT(stopBox.openedUs, CloseAtMs * 1000);

  RecordProperty("ore_mined", counters.oreMined);
  RecordProperty("ore_dropped", counters.oreDropped);
  RecordProperty("drop_passes", static_cast<int>(passes.size()));
  std::printf(
      "an hour of virtual mining: %d ore mined, %d dropped, %zu drop passes, %d menus, %d missed "
      "clicks, "
      "%d level-ups, %.1f degrees of camera\n",
      counters.oreMined, counters.oreDropped, passes.size(), counters.menusOpened,
      counters.missedClicks, counters.levelUps, counters.cameraDegrees);
}

// The user sets up as before; ten minutes into the run the mine crashes: its window goes, and
// the desktop behind it shows. The notice says the game window is gone, and from the crash on
// the program sends nothing: no move, no click, no key.
TEST_F(SimRun, TheMineCrashingMidRunStopsWithTheGoneNoticeAndNothingAfter) {
  constexpr std::uint64_t CrashAtMs = BuckleSampleAtMs + 10 * 60 * 1000;
  constexpr Colorref DesktopColor = Rgb(0, 78, 152);
  ScriptTheUser();
  sim.At(
      CrashAtMs,
      [this](sim::SimDesktop& d) {
        d.UserCloseWindow(mineWindow);
        d.SetScene(nullptr);
        d.Screen().Fill(d.ScreenRect(), DesktopColor);
      },
      "the mine crashes");
  program->Start();
  sim.RunUntil(EndMs);

  std::vector<std::string> texts;
  for (const sim::MessageBoxRecord& box : sim.MessageBoxes()) texts.push_back(box.text);
  ASSERT_GE(texts.size(), 3u) << sim.LogText();
  EXPECT_EQ(texts[2], "Orveling stopped: the game window is gone.");
  EXPECT_EQ(sim.MessageBoxes()[2].title, StopTitle);
  EXPECT_GT(scene.Model().Stats().oreMined, 0);  // it mined until the crash
  // A camera turn under way at the crash still lets the key go; nothing else follows.
  bool leftArrowHeld = false;
  for (const sim::LogEntry& entry : sim.Log()) {
    const std::string name = entry.call.substr(0, entry.call.find('('));
    if (entry.timeUs < CrashAtMs * 1000) {
      if (entry.call == LeftArrowDown) leftArrowHeld = true;
      if (entry.call == LeftArrowUp) leftArrowHeld = false;
      continue;
    }
    if (leftArrowHeld && entry.call == LeftArrowUp) {
      leftArrowHeld = false;
      continue;
    }
    EXPECT_TRUE(name != "SetCursorPos" && name != "mouse_event" && name != "keybd_event")
        << "after the crash: " << entry.ToString();
  }
  EXPECT_EQ(sim.KeyDown(VK_LEFT), 0);
}

}  // namespace
}  // namespace orv
