// The practice mine's rocks: where they stand round the player and turn with the camera, the
// pixels of each, and mining one: the wait for its ore, the ore into the bag, the rock depleted
// until it respawns, and another miner taking it first.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "practice/model/log_text.h"
#include "practice/model/practice_model.h"

namespace orv::practice {

using log_text::At;
using log_text::Ms;
using log_text::Num;

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr double ViewDepthRatio = 0.75;  // the ground is seen at a slant: circles look flatter

}  // namespace

// Runs once, from the constructor, before anything else draws from random_. Adding, removing or
// reordering a draw here shifts every later one of the same seed, such as the mining delays. Rocks
// placed by hand skip the seeded layout, but still draw a radius and a shape.
void PracticeModel::PlaceRocks() {
  std::vector<RockPlacement> placements = options_.rocks;
  if (placements.empty()) {
    const int total = options_.oreRocks + options_.otherRocks;
    for (int i = 0; i < total; ++i) {
      RockPlacement p;
      // Ore comes first, then the other kinds alternate: with 4 and 4, rocks 4 and 6 are Dark, 5
      // and 7 Grey.
      p.kind = i < options_.oreRocks ? RockKind::Ore : (i % 2 ? RockKind::Grey : RockKind::Dark);
      p.distancePx = static_cast<double>(random_.Between(110, 290));
      p.angleDeg = 0;
      placements.push_back(p);
    }
    // Spread them round the player in a seeded order, so that kinds mix.
    for (std::size_t i = placements.size(); i > 1; --i)
      std::swap(
          placements[i - 1], placements[static_cast<std::size_t>(
                                 random_.Between(0, static_cast<std::int64_t>(i) - 1))]);
    // Even spacing plus a small jitter. Eight rocks stand 45 degrees apart, and as two neighbours
    // can close in by 8 degrees each, at least 29 remain between them.
    for (std::size_t i = 0; i < placements.size(); ++i)
      placements[i].angleDeg =
          360.0 * static_cast<double>(i) / static_cast<double>(placements.size()) +
          static_cast<double>(random_.Between(-8, 8));
  }
  for (const RockPlacement& p : placements) {
    RockState rock;
    rock.kind = p.kind;
    rock.distancePx = p.distancePx;
    rock.angleDeg = p.angleDeg;
    rock.radiusPx = static_cast<std::int32_t>(random_.Between(12, 15));
    rock.shapeSeed = static_cast<std::uint32_t>(random_.Next());
    rock.center = RockCenter(rock);
    rocks_.push_back(rock);
  }
}

// Works from the rock's original angle and the total camera turn, so rounding to whole pixels
// never builds up over many turns. For a player at (384, 384), a rock at 200 px and 90 degrees
// lands at (384, 534), because 200 * 0.75 is 150.
ScreenPoint PracticeModel::RockCenter(const RockState& rock) const {
  const double a = (rock.angleDeg + cameraDeg_) * DegreesToRadians;
  return {
      options_.player.x + static_cast<std::int32_t>(std::lround(rock.distancePx * std::cos(a))),
      options_.player.y +
          static_cast<std::int32_t>(std::lround(rock.distancePx * std::sin(a) * ViewDepthRatio))};
}

PixelRect PracticeModel::RockBounds(const RockState& rock) const {
  return Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1);
}

// Takes offsets from the rock's centre and writes the colour only when it returns true.
bool PracticeModel::RockPixel(
    const RockState& rock, std::int32_t dx, std::int32_t dy, Colorref* color) const {
  const double rx = rock.radiusPx + 2.0;
  const double ry = rock.radiusPx - 1.0;
  // Hashing offsets instead of screen positions makes the ragged edge and the speckles move with
  // the rock when the camera turns.
  const std::uint32_t h = PixelHash(
      rock.shapeSeed, static_cast<std::uint32_t>(dx + 64), static_cast<std::uint32_t>(dy + 64));
  // The low byte of the hash moves the edge between 0.88 and 1.12, which roughens the ellipse.
  const double edge = 1.0 + (static_cast<double>(h % 256) / 255.0 - 0.5) * 0.24;
  const double d = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry);
  if (d > edge) return false;
  Colorref base = OreRockColor, shadow = OreRockShadowColor, light = OreRockLightColor;
  // Tested before the kind, so that a depleted ore rock shows none of its ore colours.
  if (rock.depleted) {
    base = light = DepletedRockColor;
    shadow = DepletedRockShadowColor;
  } else if (rock.kind == RockKind::Grey) {
    base = light = GreyRockColor;
    shadow = GreyRockShadowColor;
  } else if (rock.kind == RockKind::Dark) {
    base = light = DarkRockColor;
    shadow = DarkRockShadowColor;
  }
  // Light falls from the upper left: at radius 13, a slant above 10.4 is shadow and one below
  // -11.7 is light. Higher hash bits than those used for the edge also darken about 12 in 100
  // pixels anywhere on the rock.
  const double slant = static_cast<double>(dx + dy);
  if (slant > 0.8 * rock.radiusPx || (h >> 8) % 100 < 12)
    *color = shadow;
  else if (slant < -0.9 * rock.radiusPx)
    *color = light;
  else
    *color = base;
  return true;
}

int PracticeModel::RockAt(ScreenPoint p) const {
  int found = -1;
  std::int32_t foundY = 0;
  for (std::size_t i = 0; i < rocks_.size(); ++i) {
    const RockState& rock = rocks_[i];
    Colorref unused;
    if (!Contains(RockBounds(rock), p) ||
        !RockPixel(rock, p.x - rock.center.x, p.y - rock.center.y, &unused))
      continue;
    // Rocks lower on the screen are painted over higher ones.
    if (found < 0 || rock.center.y >= foundY) found = static_cast<int>(i), foundY = rock.center.y;
  }
  return found;
}

void PracticeModel::TurnCamera(double heldMs) {
  double degrees = heldMs * options_.cameraDegreesPerMs;
  // Scales the turn by a factor from 1 up to, but not reaching, cameraOverturnMax. The log and the
  // counter get the scaled value.
  if (options_.hostile.cameraOverturns)
    degrees *= 1.0 + hostileRandom_.Unit() * (options_.hostile.cameraOverturnMax - 1.0);
  cameraDeg_ = std::fmod(cameraDeg_ + degrees, 360.0);
  counters_.cameraDegrees += degrees;
  for (RockState& rock : rocks_) {
    // Marked before and after the move: the old place needs its ground back, the new one needs the
    // rock.
    Dirty(RockBounds(rock));
    rock.center = RockCenter(rock);
    Dirty(RockBounds(rock));
  }
  char text[64];
  std::snprintf(
      text, sizeof text, " game camera held=%s degrees=%.3f",
      Ms(static_cast<std::uint64_t>(heldMs * 1000)).c_str(), degrees);
  Log(Stamp() + text);
}

void PracticeModel::DepleteRock(int index, const char* why) {
  RockState& rock = rocks_[static_cast<std::size_t>(index)];
  rock.depleted = true;
  // Must be set together with the flag, because NextChangeUs reads this time for any depleted
  // rock.
  rock.respawnAtUs = nowUs_ + UsPerMs * static_cast<std::uint64_t>(random_.Between(
                                            options_.respawnMinMs, options_.respawnMaxMs));
  ++counters_.rocksDepleted;
  Dirty(RockBounds(rock));
  Log(Stamp() + " game depleted rock=" + Num(index) + " why=" + why +
      " respawn=" + Ms(rock.respawnAtUs));
}

void PracticeModel::RespawnRock(int index) {
  RockState& rock = rocks_[static_cast<std::size_t>(index)];
  rock.depleted = false;
  ++counters_.respawns;
  Dirty(RockBounds(rock));
  Log(Stamp() + " game respawn rock=" + Num(index) + " " + At(rock.center));
}

// --- mining --------------------------------------------------------------------------

void PracticeModel::MineRock(int index) {
  // Returns before mining_ is touched, so a wait already running on another rock goes on.
  if (rocks_[static_cast<std::size_t>(index)].depleted) {
    Log(Stamp() + " game mine-fail rock=" + Num(index) + " why=depleted");
    return;
  }
  // Choosing the same rock again neither restarts the wait nor draws a new delay.
  if (mining_ && mining_->rock == index) {
    Log(Stamp() + " game mine-keep rock=" + Num(index));
    return;
  }
  if (mining_) Log(Stamp() + " game mine-cancel rock=" + Num(mining_->rock) + " why=other-rock");
  MiningAction action;
  action.rock = index;
  const auto delayMs = random_.Between(options_.mineDelayMinMs, options_.mineDelayMaxMs);
  action.dueUs = nowUs_ + UsPerMs * static_cast<std::uint64_t>(delayMs);
  // The theft normally falls before the ore: with a delay of 1000 ms it comes after 50 to 999 ms.
  // For delays of 51 ms or less Between returns 50, which can be later than the ore, so
  // RunDueEvents compares the two times again.
  if (options_.hostile.rocksDepleteWhileWaiting &&
      hostileRandom_.Chance(options_.hostile.stolenRockChance))
    action.stolenAtUs =
        nowUs_ + UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(50, delayMs - 1));
  mining_ = action;
  Dirty(Around(options_.player, 12, 30));
  Log(Stamp() + " game mine-start rock=" + Num(index) + " due=" + Ms(action.dueUs));
}

void PracticeModel::StopMining(const char* why) {
  if (!mining_) return;
  Log(Stamp() + " game mine-cancel rock=" + Num(mining_->rock) + " why=" + why);
  mining_.reset();
  Dirty(Around(options_.player, 12, 30));
}

// Needs mining_ to be set, which RunDueEvents checks. The rock's index is copied out before the
// reset destroys it.
void PracticeModel::FinishMining() {
  const int rock = mining_->rock;
  mining_.reset();
  Dirty(Around(options_.player, 12, 30));
  if (rocks_[static_cast<std::size_t>(rock)].depleted) {
    Log(Stamp() + " game mine-fail rock=" + Num(rock) + " why=depleted");
    return;
  }
  const int slot = StoreOre();
  // With a full bag the rock is not depleted, so it can be mined again once a slot is free.
  if (slot < 0) {
    Log(Stamp() + " game inventory-full rock=" + Num(rock));
    return;
  }
  ++counters_.oreMined;
  Log(Stamp() + " game ore slot=" + Num(slot) + " rock=" + Num(rock));
  DepleteRock(rock, "mined");
  // The countdown runs only when level-ups are enabled. If 6 was drawn, the sixth ore brings the
  // level-up, draws the next count and puts the stats panel in front.
  if (options_.levelUpMinOre > 0 && --oreUntilLevelUp_ <= 0) {
    ++counters_.levelUps;
    oreUntilLevelUp_ =
        static_cast<int>(random_.Between(options_.levelUpMinOre, options_.levelUpMaxOre));
    Log(Stamp() + " game level-up level=" + Num(counters_.levelUps + 1));
    ShowPanel(Panel::Stats, "level-up");
  }
}

// Also needs mining_ to be set. The respawn time drawn in DepleteRock comes from random_, so a
// theft changes the later draws of the main sequence too.
void PracticeModel::LoseMinedRock() {
  const int rock = mining_->rock;
  mining_.reset();
  Dirty(Around(options_.player, 12, 30));
  DepleteRock(rock, "taken");
  Log(Stamp() + " game mine-fail rock=" + Num(rock) + " why=depleted");
}

}  // namespace orv::practice
