// What a practice mine is started with. Everything random comes from the seed; the hostile
// switches are all off by default and each has its own rate.
#pragma once

#include <cstdint>
#include <vector>

#include "practice/model/layout.h"

namespace orv::practice {

// The options and the log count in milliseconds, the model's clock in microseconds.
constexpr std::uint64_t UsPerMs = 1000;

enum class RockKind { Ore, Grey, Dark };

// A rock placed by hand: its kind and where it stands from the player, before any camera turn.
struct RockPlacement {
  RockKind kind = RockKind::Ore;
  double distancePx = 150;
  double angleDeg = 0;  // 0 to the right of the player, 90 below
};

struct HostileOptions {
  // Another miner takes the rock while the tool waits for its ore.
  bool rocksDepleteWhileWaiting = false;
  double stolenRockChance = 0.3;
  // Menus open some time after the right click.
  bool slowMenus = false;
  std::uint32_t menuDelayMaxMs = 400;
  // Rock menus shifted so that their cyan text starts or ends at the scan's edges or past them.
  bool shiftedMenus = false;
  double shiftedMenuChance = 0.3;
  // Button presses the game never sees.
  bool droppedClicks = false;
  double droppedClickChance = 0.05;
  // The stats panel replacing the inventory at random moments.
  bool panelsSwitch = false;
  std::uint32_t panelSwitchMinMs = 15000, panelSwitchMaxMs = 60000;
  // A notice covering the inventory icon now and then.
  bool iconCovered = false;
  std::uint32_t coverMinMs = 20000, coverMaxMs = 60000, coverLastsMaxMs = 6000;
  // The camera turning up to this many times farther than the key was held for.
  bool cameraOverturns = false;
  double cameraOverturnMax = 3.0;

  static HostileOptions All() {
    HostileOptions h;
    h.rocksDepleteWhileWaiting = h.slowMenus = h.shiftedMenus = h.droppedClicks = true;
    h.panelsSwitch = h.iconCovered = h.cameraOverturns = true;
    return h;
  }
  bool Any() const {
    return rocksDepleteWhileWaiting || slowMenus || shiftedMenus || droppedClicks || panelsSwitch ||
           iconCovered || cameraOverturns;
  }
};

struct PracticeOptions {
  std::uint64_t seed = 1;
  int pickaxes = 4;                    // in slots 0 .. pickaxes-1 at start
  int oreAtStart = 0;                  // ore in the slots after the pickaxes at start
  ScreenPoint buckle = DefaultBuckle;  // B, the bag icon's buckle
  ScreenPoint player{384, 384};
  int oreRocks = 4;  // rocks placed from the seed when `rocks` is empty
  int otherRocks = 4;
  std::vector<RockPlacement> rocks;  // when given, exactly these rocks
  std::uint32_t mineDelayMinMs = 1000, mineDelayMaxMs = 3000;
  std::uint32_t respawnMinMs = 4000, respawnMaxMs = 9000;
  int levelUpMinOre = 6, levelUpMaxOre = 14;  // ore between two level-ups (0: never)
  double cameraDegreesPerMs = 0.09;
  bool logCursorMoves = true;
  HostileOptions hostile;
};

}  // namespace orv::practice
