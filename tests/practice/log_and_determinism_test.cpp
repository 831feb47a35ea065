// The log as tests read it: one line per input and per game event, enough to tell from the log
// alone where slots were clicked, what was dropped and when the last input came; and the same
// seed with the same input giving the same log.
#include <gtest/gtest.h>

#include "practice/model/command_line.h"
#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::FindColor;
using testing::Lines;
using testing::ParseLogLine;
using testing::Player;

// A short session: mine the first ore rock found, turn the camera, drop two slots.
std::vector<std::string> PlaySession(std::uint64_t seed, const HostileOptions& hostile = {}) {
  PracticeOptions options;
  options.seed = seed;
  // Slots 0 and 1 then hold pickaxes and the ore starts at slot 2, so both slots dropped below
  // hold ore.
  options.pickaxes = 2;
  options.oreAtStart = 5;
  options.hostile = hostile;
  PracticeModel model(options);
  Player player(model);
  std::uint64_t t = 100;
  for (const RockState& rock : model.Rocks()) {
    if (rock.kind != RockKind::Ore) continue;
    // The rock's shape is found by its colour: the scan takes the first ore pixel, row by row from
    // the top of the rock's bounds.
    const ScreenPoint hit =
        FindColor(model, Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1), OreRockColor);
    player.Click(Button::Right, hit, t);
    // The menu's first option, the mining one, is hit 15 px left and 27 px below the right click,
    // 200 ms after it.
    player.Click(Button::Left, {hit.x - 15, hit.y + 27}, t + 200);
    break;
  }
  player.HoldLeftArrow(4000, 255);
  const ScreenPoint b = options.buckle;
  for (int slot : {2, 3}) {
    // Slots lie four to a row, 43 px apart across and 37 px down, with slot 0 at (-66, +45) from
    // the buckle. Slot 3 gives 43 * 3 - 66 = 63 across and 45 down.
    const ScreenPoint p{b.x + 43 * (slot % 4) - 66, b.y + 37 * (slot / 4) + 45};
    player.Click(Button::Right, p, t += 500);
    player.Click(Button::Left, {p.x - 24, p.y + 41}, t + 100);
  }
  // Runs the model on to 60 s, so that what falls due by then is in the log before the counters
  // are.
  player.Wait(60000);
  model.LogCounters();
  return model.LogLines();
}

// Each call builds its own model, so equal logs also show that nothing carries over from one run
// to the next.
TEST(PracticeLog, SameSeedAndInputGiveTheSameLogAndAnotherSeedAnother) {
  EXPECT_EQ(PlaySession(7), PlaySession(7));
  EXPECT_EQ(PlaySession(9, HostileOptions::All()), PlaySession(9, HostileOptions::All()));
  EXPECT_NE(PlaySession(7), PlaySession(8));
}

TEST(PracticeLog, TellsWhereSlotsWereClickedWhatWasDroppedAndTheLastInput) {
  PracticeOptions options;
  options.pickaxes = 2;
  options.oreAtStart = 3;
  // Click sends a cursor move ahead of each press; the moves are kept out so that the log holds
  // the presses, releases and keys.
  options.logCursorMoves = false;
  PracticeModel model(options);
  Player player(model);
  const ScreenPoint b = options.buckle;
  player.Click(Button::Right, {b.x - 66 + 43, b.y + 45}, 1000);  // slot 1, a pickaxe
  player.Click(Button::Left, {b.x - 66 + 43 - 24, b.y + 45 + 41}, 1100);
  player.Click(Button::Right, {b.x - 66 + 86, b.y + 45}, 1500);  // slot 2, ore
  player.Click(Button::Left, {b.x - 66 + 86 - 24, b.y + 45 + 41}, 1600);
  // Given straight to the model in microseconds, since the player's whole milliseconds cannot
  // express the 2020.5 ms release.
  model.Key(VK_LEFT, true, 0, 2000000);
  model.Key(VK_LEFT, false, KEYEVENTF_KEYUP, 2020500);

  const auto slotClicks = Lines(model, "game", "slot-click");
  // Two, not four: the left clicks on the menu's option are no slot clicks. The fatal check also
  // guards the indexing below.
  ASSERT_EQ(slotClicks.size(), 2u);
  EXPECT_EQ(slotClicks[0].Int("slot"), 1);
  EXPECT_EQ(slotClicks[0].Int("x"), b.x - 23);
  EXPECT_EQ(slotClicks[0].Int("y"), b.y + 45);
  EXPECT_EQ(slotClicks[0].timeMs, 1000);

  const auto options_ = Lines(model, "game", "option");
  ASSERT_EQ(options_.size(), 2u);
  EXPECT_EQ(options_[0].fields.at("action"), "drop");
  const auto drops = Lines(model, "game", "drop");
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].fields.at("item"), "pickaxe");
  EXPECT_EQ(drops[0].Int("loss"), 1);
  // A dropped ore has no loss field at all, so it is counted here; Int would throw on the missing
  // key.
  EXPECT_EQ(drops[1].fields.count("loss"), 0u);

  // Every button and key event is there, with its time; the last input is the key release.
  const auto mouse = Lines(model, "in", "mouse");
  // Two slots, two clicks each, a press and a release per click: 2 * 2 * 2 = 8.
  ASSERT_EQ(mouse.size(), 8u);
  EXPECT_TRUE(mouse[0].Has("right") && mouse[0].Has("down"));
  EXPECT_TRUE(mouse[1].Has("right") && mouse[1].Has("up"));
  const auto keys = Lines(model, "in", "key");
  ASSERT_EQ(keys.size(), 2u);
  // VK_LEFT is 37 in decimal, and the 2 below is KEYEVENTF_KEYUP.
  EXPECT_EQ(keys[1].Int("vk"), 37);
  EXPECT_EQ(keys[1].Int("flags"), 2);
  EXPECT_DOUBLE_EQ(keys[1].timeMs, 2020.5);
  // The release ends the camera's turn, which is logged after the key line with the same time, so
  // the log's last line still dates the last input.
  const testing::LogLine last = ParseLogLine(model.LogLines().back());
  EXPECT_TRUE(last.Is("game", "camera"));
  EXPECT_DOUBLE_EQ(last.timeMs, 2020.5);
}

TEST(CommandLine, ReadsTheFrontEndsOptions) {
  // The quotes keep the path with its space in one word and are themselves dropped.
  const CommandLine line = ParseCommandLine(
      SplitCommandLine("--seed 7 --pickaxes 4 --ore 20 --log \"Z:\\tmp\\my mine.log\" --hostile"));
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(line.options.seed, 7u);
  EXPECT_EQ(line.options.pickaxes, 4);
  EXPECT_EQ(line.options.oreAtStart, 20);
  EXPECT_EQ(line.logPath, "Z:\\tmp\\my mine.log");
  EXPECT_TRUE(line.options.hostile.Any());
  EXPECT_FALSE(ParseCommandLine(SplitCommandLine("--seed 7")).options.hostile.Any());

  // In order: a number out of range, no number, no value, an unknown option, and a buckle that
  // would put slot 0 at x = 10 - 66 = -56.
  for (const char* bad : {"--pickaxes 29", "--seed x", "--ore", "--colour 3", "--buckle 10,10"})
    EXPECT_NE(ParseCommandLine(SplitCommandLine(bad)).error, "") << bad;
}

TEST(CommandLine, AnswersHelpAndVersionAndNamesAnUnknownOption) {
  struct Case {
    const char* line;
    bool help, version;
    const char* error;
  };
  // Help and version win over the rest of the line: "--seed x" after --version gives no error. An
  // unknown option is named alone, without the word that follows it.
  const Case cases[] = {
      {"--help", true, false, ""},
      {"-h", true, false, ""},
      {"--seed 7 --help", true, false, ""},
      {"--version", false, true, ""},
      {"--hostile --version --seed x", false, true, ""},
      {"--colour", false, false, "unknown option --colour"},
      {"--colour 3", false, false, "unknown option --colour"},
      {"--seed", false, false, "missing value after --seed"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(SplitCommandLine(c.line));
    EXPECT_EQ(line.helpAsked, c.help) << c.line;
    EXPECT_EQ(line.versionAsked, c.version) << c.line;
    EXPECT_EQ(line.error, c.error) << c.line;
  }
}

}  // namespace
}  // namespace orv::practice
