// The session a real front end runs: its command line, its log file (every line the model writes,
// once, in order, and the counters at the end), the pixels handed over as 0x00RRGGBB, and the
// clicks handed on to the model. The front ends themselves are played under Wine and on X11.
#include "practice/session/mine_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::Lines;
using testing::ParseLogLine;

std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct CommandLineCase {
  const char* words;
  const char* error;
};

TEST(MineSession, ACommandLineThatStartsNoMineIsAnswered) {
  const std::string unwritable = ::testing::TempDir() + "no-such-folder/mine.log";
  const CommandLineCase cases[] = {
      {"--seed", "missing value after --seed"},
      {"--seed 7 --bogus", "unknown option --bogus"},
      {"--pickaxes 29", "bad value for --pickaxes: 29"},
      {"--help", "usage: --seed N --pickaxes N --ore N --log FILE [--hostile] [--buckle X,Y]"},
  };
  for (const CommandLineCase& c : cases) EXPECT_EQ(session::Start(c.words), c.error) << c.words;
  EXPECT_EQ(session::Start("--log " + unwritable), "cannot write " + unwritable);
}

TEST(MineSession, TheLogFileHoldsEveryLineOnceAndTheCountersLast) {
  const std::string path = ::testing::TempDir() + "session_test_mine.log";
  ASSERT_EQ(session::Start("--seed 7 --pickaxes 2 --ore 3 --log \"" + path + "\""), "");
  // Slot 2 holds ore: its point is B + (43 * 2 - 66, 45), its "Drop" 24 px left and 41 px down.
  const ScreenPoint slot2{888 + 20, 420 + 45};
  session::Move(slot2.x, slot2.y, 1'000'000);
  session::Mouse(false, true, slot2.x, slot2.y, 1'000'000);
  session::Mouse(false, false, slot2.x, slot2.y, 1'000'000);
  session::Mouse(true, true, slot2.x - 24, slot2.y + 41, 1'200'000);
  session::Mouse(true, false, slot2.x - 24, slot2.y + 41, 1'200'000);
  session::Finish(2'000'000);

  const std::vector<std::string> lines = FileLines(path);
  std::remove(path.c_str());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "t=0 game start seed=7 pickaxes=2 ore=3 buckle=888,420 hostile=0");
  EXPECT_EQ(Lines(lines, "game", "start").size(), 1u);
  EXPECT_EQ(Lines(lines, "game", "rock").size(), 8u);  // every rock, before any input
  EXPECT_EQ(Lines(lines, "in", "mouse").size(), 4u);
  const auto drops = Lines(lines, "game", "drop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].Int("slot"), 2);
  EXPECT_EQ(drops[0].fields.at("item"), "ore");
  const auto counters = ParseLogLine(lines.back());
  EXPECT_TRUE(counters.Is("game", "counters")) << lines.back();
  EXPECT_EQ(counters.timeMs, 2000);
  EXPECT_EQ(counters.Int("dropped"), 1);
  EXPECT_EQ(counters.Int("lost"), 0);
}

TEST(MineSession, PixelsAreHandedOverAsRgbOnceEachChange) {
  ASSERT_EQ(session::Start("--seed 3 --pickaxes 1"), "");
  std::vector<std::uint32_t> screen(
      static_cast<std::size_t>(session::ScreenWidth) * session::ScreenHeight, 0xDEADBEEF);
  const std::vector<session::Rect> first = session::CopyChanged(screen.data());
  ASSERT_FALSE(first.empty());
  // The buckle's gold, RGB(232, 184, 40), at the default buckle (888, 420); the panel's brown,
  // RGB(62, 53, 41), in its top-left corner.
  EXPECT_EQ(screen[420u * session::ScreenWidth + 888u], 0x00E8B828u);
  EXPECT_EQ(screen[0u * session::ScreenWidth + 770u], 0x003E3529u);
  for (const std::uint32_t pixel : screen) ASSERT_NE(pixel, 0xDEADBEEFu);
  EXPECT_TRUE(session::CopyChanged(screen.data()).empty());
  session::Finish(0);
}

}  // namespace
}  // namespace orv::practice
