// The hostile switches: all off by default, and each one, when on, does what the long soak
// counts on it to do.
#include <gtest/gtest.h>

#include <set>

#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::FindColor;
using testing::Lines;
using testing::Player;
using testing::Us;

// The byte order is blue, green, red from high to low, so full blue and green without red is cyan.
constexpr Colorref Cyan = 0x00FFFF00;

// A model with a single ore rock, so Rocks()[0] is the one every test means, and a fixed seed, so
// random choices repeat from run to run. The model is declared before the player because the
// player is constructed from it.
struct Mine {
  explicit Mine(const HostileOptions& hostile, std::uint64_t seed = 3)
      : model(Options(hostile, seed)), player(model) {}
  static PracticeOptions Options(const HostileOptions& hostile, std::uint64_t seed) {
    PracticeOptions o;
    o.seed = seed;
    o.rocks = {{RockKind::Ore, 180, 20}};
    o.hostile = hostile;
    return o;
  }
  // Searches the drawn picture around the rock for the ore colour, so the result is a point that
  // visibly shows ore at the time of the call.
  ScreenPoint OrePixel() {
    const RockState& rock = model.Rocks()[0];
    return FindColor(
        model, Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1), OreRockColor);
  }
  PracticeModel model;
  Player player;
};

TEST(Hostile, NothingHostileHappensByDefault) {
  EXPECT_FALSE(HostileOptions{}.Any());
  Mine mine({});
  // Each round has its own second, which keeps the times passed to the player increasing.
  for (std::uint64_t i = 0; i < 20; ++i) {
    const ScreenPoint hit = mine.OrePixel();
    mine.player.Click(Button::Right, hit, 1000 * i + 100);
    // The probe point, 15 left of and 27 below the click, lies on cyan option text when a menu
    // opens in its normal place.
    EXPECT_EQ(mine.model.PixelAt(hit.x - 15, hit.y + 27), Cyan);
    mine.player.MoveTo({700, 700}, 1000 * i + 150);
  }
  mine.player.Wait(200000);
  for (const char* event : {"click-ignored", "menu-pending", "cover"})
    EXPECT_TRUE(Lines(mine.model, "game", event).empty());
  EXPECT_EQ(mine.model.ShownPanel(), Panel::Inventory);
}

TEST(Hostile, DroppedClicksAreIgnoredAndCounted) {
  HostileOptions h;
  h.droppedClicks = true;
  // A chance of 1 makes the outcome certain, so a single click is enough.
  h.droppedClickChance = 1.0;
  Mine mine(h);
  mine.player.Click(Button::Right, mine.OrePixel(), 100);
  EXPECT_FALSE(mine.model.OpenMenu().has_value());
  EXPECT_EQ(mine.model.Stats().droppedClicks, 1);
}

TEST(Hostile, SlowMenusOpenLaterAndAreNotDrawnBefore) {
  HostileOptions h;
  h.slowMenus = true;
  Mine mine(h);
  const ScreenPoint hit = mine.OrePixel();
  mine.player.Click(Button::Right, hit, 100);
  EXPECT_FALSE(mine.model.OpenMenu().has_value());
  EXPECT_NE(mine.model.PixelAt(hit.x - 15, hit.y + 27), Cyan);
  // The delay is random, so the test asks the model when its next change is due. The click was at
  // 100 ms, so the bounds stand for a delay of 50 ms up to menuDelayMaxMs.
  const auto opens = mine.model.NextChangeUs();
  ASSERT_TRUE(opens.has_value());
  EXPECT_GE(*opens, Us(150));
  EXPECT_LE(*opens, Us(100 + h.menuDelayMaxMs));
  // The model counts in microseconds and the player in milliseconds, hence the division.
  mine.player.Wait(*opens / 1000);
  EXPECT_TRUE(mine.model.OpenMenu().has_value());
  EXPECT_EQ(mine.model.PixelAt(hit.x - 15, hit.y + 27), Cyan);
}

TEST(Hostile, ShiftedMenusPutTheCyanTextAtTheScanEdgesOrPast) {
  HostileOptions h;
  h.shiftedMenus = true;
  h.shiftedMenuChance = 1.0;
  Mine mine(h);
  std::set<int> distances;
  // Each round gives one shift. Forty rounds with the fixed seed are enough for every possible
  // distance to turn up.
  for (std::uint64_t i = 0; i < 40; ++i) {
    const ScreenPoint hit = mine.OrePixel();
    mine.player.Click(Button::Right, hit, 1000 * i + 100);
    const Menu& menu = *mine.model.OpenMenu();
    const int probeX = hit.x - 15;
    // Signed distance from the probe to the nearest cyan pixel of the first option's text.
    const int nearLeft = menu.TextLeft() - probeX, nearRight = (menu.TextRight(0) - 1) - probeX;
    // Text starting right of the probe is measured to its first column, otherwise to its last,
    // which is TextRight - 1. With the probe at 485, a left edge of 535 gives 50, and a right edge
    // of 435 gives 434 - 485 = -51.
    distances.insert(nearLeft > 0 ? nearLeft : nearRight);
    mine.player.MoveTo({700, 700}, 1000 * i + 150);
  }
  // The set must match exactly: a missing distance fails as much as an unexpected one.
  EXPECT_EQ(distances, (std::set<int>{-60, -51, -50, 50, 51, 60}));
}

TEST(Hostile, RocksDepleteWhileTheToolWaits) {
  HostileOptions h;
  h.rocksDepleteWhileWaiting = true;
  h.stolenRockChance = 1.0;
  Mine mine(h);
  const ScreenPoint hit = mine.OrePixel();
  mine.player.Click(Button::Right, hit, 100);
  // Picks the menu's option at the probe point, which starts the mining that the theft then
  // spoils.
  mine.player.Click(Button::Left, {hit.x - 15, hit.y + 27}, 300);
  mine.player.Wait(4000);
  // The rock is gone but nothing was gained: it was taken by someone else, and the attempt ends in
  // one failure line.
  EXPECT_EQ(mine.model.Stats().oreMined, 0);
  EXPECT_TRUE(mine.model.Rocks()[0].depleted);
  EXPECT_EQ(Lines(mine.model, "game", "mine-fail").size(), 1u);
}

TEST(Hostile, PanelsSwitchAndTheIconGetsCoveredNowAndThen) {
  HostileOptions h;
  h.panelsSwitch = h.iconCovered = true;
  Mine mine(h);
  const ScreenPoint b = mine.model.Buckle();
  // After the longest possible interval at least one switch must have happened, whatever the seed
  // chose.
  mine.player.Wait(h.panelSwitchMaxMs);
  EXPECT_GE(Lines(mine.model, "game", "panel").size(), 1u);
  // Wait for a cover; a click on the bag then misses.
  std::uint64_t t = h.panelSwitchMaxMs;
  while (!mine.model.IconCovered() && t < 200000) mine.player.Wait(t += 100);
  // The loop above also stops at 200000 ms, so this tells a found cover from a timeout.
  ASSERT_TRUE(mine.model.IconCovered());
  EXPECT_NE(mine.model.PixelAt(b.x, b.y), BuckleColor);
  const int misses = mine.model.Stats().missedClicks;
  // The click uses the time of the last wait, so the icon is still covered when it lands.
  mine.player.Click(Button::Left, b, t);
  EXPECT_EQ(mine.model.Stats().missedClicks, misses + 1);
}

TEST(Hostile, TheCameraTurnsFartherThanAsked) {
  HostileOptions h;
  h.cameraOverturns = true;
  Mine mine(h);
  for (std::uint64_t i = 0; i < 10; ++i) mine.player.HoldLeftArrow(1000 * i, 100);
  // A 100 ms hold asks for 9 degrees, so ten holds ask for 90. The total must exceed that, yet
  // stay within the largest overturn factor.
  EXPECT_GT(mine.model.Stats().cameraDegrees, 10 * 9.0);
  EXPECT_LE(mine.model.Stats().cameraDegrees, 10 * 9.0 * h.cameraOverturnMax);
}

}  // namespace
}  // namespace orv::practice
