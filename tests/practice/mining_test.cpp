// Mining through the menu, the ore's arrival, depletion and respawn, the camera turn, and the
// stats panel that a level-up puts in the inventory's place.
#include <gtest/gtest.h>

#include <cmath>

#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::CountColor;
using testing::FindColor;
using testing::Lines;
using testing::Player;
using testing::Us;

// The rectangle is computed from the rock's centre at the time of the call and does not follow it,
// so take a new one after a camera turn.
PixelRect Bounds(const RockState& rock) {
  return Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1);
}

// Holds one model and its player, which each test builds through Make once it has set its options;
// neither may be used before that.
class Mining : public ::testing::Test {
 protected:
  // The model comes first because the player keeps a reference to it. Calling Make again, as the
  // seed loop does, replaces both and starts from a fresh state.
  void Make(PracticeOptions options) {
    model_.emplace(options);
    player_.emplace(*model_);
  }
  // Right click on an ore pixel of rock 0, then left click on the cyan option; returns the hit.
  ScreenPoint MineRock(std::uint64_t atMs, int rock = 0) {
    const ScreenPoint hit =
        FindColor(*model_, Bounds(model_->Rocks()[static_cast<std::size_t>(rock)]), OreRockColor);
    // FindColor gives {-1, -1} when no ore colour is visible. ASSERT cannot be used in a function
    // that returns a value, so a failure is recorded here and the clicks still go out.
    EXPECT_GE(hit.x, 0);
    player_->Click(Button::Right, hit, atMs);
    // The option is clicked 200 ms after the menu opens, so the mining delay counts from atMs +
    // 200.
    player_->Click(Button::Left, {hit.x - 15, hit.y + 27}, atMs + 200);
    return hit;
  }
  std::optional<PracticeModel> model_;
  std::optional<Player> player_;
};

TEST_F(Mining, OreComesToTheFirstFreeSlotAfterASeededDelayAndTheRockDepletes) {
  // The delay depends on the seed, so the bounds are tried on several seeds.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
    PracticeOptions options;
    options.seed = seed;
    options.pickaxes = 4;
    options.oreAtStart = 3;
    options.rocks = {{RockKind::Ore, 160, 45}};
    Make(options);
    const PixelRect rock = Bounds(model_->Rocks()[0]);
    const int oreBefore = CountColor(*model_, rock, OreRockColor);
    EXPECT_GT(oreBefore, CountColor(*model_, rock, OreRockShadowColor));
    EXPECT_GT(oreBefore, CountColor(*model_, rock, OreRockLightColor));

    MineRock(1000);
    ASSERT_TRUE(model_->Mining());
    const auto due = model_->NextChangeUs();
    ASSERT_TRUE(due.has_value());
    // The option is clicked at 1000 + 200 = 1200 ms and the delay is 1000 to 3000 ms, so the ore
    // is due between 2200 and 4200 ms.
    EXPECT_GE(*due, Us(1200 + 1000));
    EXPECT_LE(*due, Us(1200 + 3000));

    // Stops a millisecond short of the due time to show that the ore does not come early. With 4
    // pickaxes and 3 ore in slots 0 to 6, slot 7 is the first free one.
    player_->Wait(*due / 1000 - 1);
    EXPECT_EQ(model_->SlotItem(7), Item::None);
    player_->Wait(*due / 1000);
    EXPECT_EQ(model_->SlotItem(7), Item::Ore) << "seed " << seed;
    EXPECT_EQ(model_->Stats().oreMined, 1);
    EXPECT_EQ(CountColor(*model_, rock, OreRockColor), 0);
    EXPECT_GT(CountColor(*model_, rock, DepletedRockColor), 0);
    const auto ore = Lines(*model_, "game", "ore");
    ASSERT_EQ(ore.size(), 1u);
    EXPECT_EQ(ore[0].Int("slot"), 7);
    EXPECT_DOUBLE_EQ(ore[0].timeMs, static_cast<double>(*due / 1000));
  }
}

TEST_F(Mining, DepletedRockRespawnsWithItsOreColourAgain) {
  PracticeOptions options;
  options.rocks = {{RockKind::Ore, 160, 45}};
  Make(options);
  const PixelRect rock = Bounds(model_->Rocks()[0]);
  MineRock(100);
  // The only change pending after MineRock is the ore's arrival, which is also the moment the rock
  // depletes.
  player_->Wait(*model_->NextChangeUs() / 1000);
  ASSERT_TRUE(model_->Rocks()[0].depleted);
  // Clicking a depleted rock opens no mining menu.
  player_->Click(Button::Right, model_->Rocks()[0].center, 5000 - 1);
  const auto respawnUs = model_->Rocks()[0].respawnAtUs;
  EXPECT_NE(model_->OpenMenu()->options[0].action, OptionAction::Mine);
  player_->Wait(respawnUs / 1000);
  EXPECT_FALSE(model_->Rocks()[0].depleted);
  EXPECT_GT(CountColor(*model_, rock, OreRockColor), 0);
  EXPECT_EQ(model_->Stats().respawns, 1);
  EXPECT_EQ(Lines(*model_, "game", "respawn").size(), 1u);
}

TEST_F(Mining, ClickingTheRockBeingMinedKeepsTheSameWaitAndAWalkCancelsIt) {
  PracticeOptions options;
  // Equal bounds pin the delay, so due times can be worked out exactly: 100 + 200 + 2000 = 2300
  // ms.
  options.mineDelayMinMs = options.mineDelayMaxMs = 2000;
  options.rocks = {{RockKind::Ore, 160, 45}};
  Make(options);
  MineRock(100);  // due at 2300
  MineRock(1000);
  // A restarted wait would be due at 1000 + 200 + 2000 = 3200 ms instead.
  EXPECT_EQ(model_->NextChangeUs(), Us(2300));
  EXPECT_EQ(Lines(*model_, "game", "mine-keep").size(), 1u);
  player_->Click(Button::Left, {100, 100}, 1500);
  EXPECT_FALSE(model_->Mining());
  // Waits beyond both 2300 and 3200 ms, so neither the kept wait nor a restarted one could still
  // deliver ore unnoticed.
  player_->Wait(5000);
  EXPECT_EQ(model_->Stats().oreMined, 0);
}

TEST_F(Mining, FullInventoryTakesNoOreAndLeavesTheRock) {
  PracticeOptions options;
  options.pickaxes = 4;
  options.oreAtStart = 24;
  options.rocks = {{RockKind::Ore, 160, 45}};
  Make(options);
  MineRock(100);
  // The option is clicked at 300 ms and the delay is at most 3000 ms, so the attempt has ended by
  // 3300 ms.
  player_->Wait(4000);
  EXPECT_EQ(model_->Stats().oreMined, 0);
  EXPECT_FALSE(model_->Rocks()[0].depleted);
  EXPECT_EQ(Lines(*model_, "game", "inventory-full").size(), 1u);
}

TEST_F(Mining, CameraTurnsEveryRockAboutThePlayerInProportionToTheHold) {
  PracticeOptions options;
  options.rocks = {{RockKind::Ore, 200, 0}, {RockKind::Grey, 120, 100}};
  Make(options);
  auto angleOf = [&](const RockState& rock) {
    // The view squeezes vertical distances to 0.75, so dy is stretched back before the angle is
    // taken; otherwise a turn would not show as an even change of angle.
    const double dx = rock.center.x - options.player.x,
                 dy = (rock.center.y - options.player.y) / 0.75;
    return std::atan2(dy, dx) * 180.0 / 3.14159265358979;
  };
  struct Step {
    std::uint64_t holdMs;
    double degrees;
  };
  // The camera turns 0.09 degrees per millisecond held, so 255 ms gives 22.95. The four steps add
  // up to 51.75 degrees.
  const Step steps[] = {{20, 1.8}, {255, 22.95}, {100, 9.0}, {200, 18.0}};
  double turned = 0;
  std::uint64_t t = 100;
  for (const Step& step : steps) {
    player_->HoldLeftArrow(t, step.holdMs);
    t += step.holdMs + 100;
    turned += step.degrees;
    EXPECT_NEAR(model_->Stats().cameraDegrees, turned, 1e-9);
    EXPECT_NEAR(angleOf(model_->Rocks()[0]), turned, 0.5);
    // This rock starts at 100 degrees and ends at 151.75, short of the 180 where atan2 would wrap
    // to negative values. The tolerance allows for centres on whole pixels, which weigh more at
    // 120 px from the player than at 200.
    EXPECT_NEAR(angleOf(model_->Rocks()[1]), 100 + turned, 0.8);
  }
  // The ore is painted where the rock now stands, and nowhere near where it stood.
  EXPECT_GT(CountColor(*model_, Bounds(model_->Rocks()[0]), OreRockColor), 0);
  // {584, 384} is where rock 0 stood before the turns, 200 px to the right of the player.
  EXPECT_EQ(CountColor(*model_, Around({584, 384}, 16, 14), OreRockColor), 0);
  const auto turns = Lines(*model_, "game", "camera");
  ASSERT_EQ(turns.size(), 4u);
  EXPECT_EQ(turns[1].fields.at("held"), "255");
  EXPECT_EQ(turns[1].fields.at("degrees"), "22.950");
}

TEST_F(Mining, LevelUpShowsTheStatsPanelUntilTheBagIsClicked) {
  PracticeOptions options;
  // With both bounds at 1, the first ore mined brings the level-up.
  options.levelUpMinOre = options.levelUpMaxOre = 1;
  options.rocks = {{RockKind::Ore, 160, 45}};
  Make(options);
  const ScreenPoint b = options.buckle;
  const ScreenPoint check{b.x + 63, b.y + 262};
  ASSERT_EQ(model_->PixelAt(check.x, check.y), EmptySlotColor);
  MineRock(100);
  player_->Wait(4000);
  ASSERT_EQ(model_->Stats().levelUps, 1);
  EXPECT_EQ(model_->ShownPanel(), Panel::Stats);
  // Slot 27 is still empty, but the stats panel covers it, so the full-check point no longer shows
  // the empty colour.
  EXPECT_NE(model_->PixelAt(check.x, check.y), EmptySlotColor);
  // Slots cannot be reached while the stats show.
  player_->Click(Button::Right, {b.x - 66, b.y + 45}, 4100);
  // The right click above is at slot 0's point, which holds the mined ore, so it is the panel and
  // not an empty slot that keeps the menu shut.
  EXPECT_FALSE(model_->OpenMenu().has_value());
  player_->Click(Button::Left, b, 4200);
  EXPECT_EQ(model_->ShownPanel(), Panel::Inventory);
  EXPECT_EQ(model_->PixelAt(check.x, check.y), EmptySlotColor);
}

}  // namespace
}  // namespace orv::practice
