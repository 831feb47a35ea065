// When a run stops by itself because it goes nowhere, or because the screen cannot be read:
// every limit in one place (the read-mes state them too).
#pragma once

#include <cstdint>

#include "engine/inventory.h"

namespace orv {

// No rock mined for this long since the run began or since its last rock: longer than the
// slowest respawn of any rock in the game, so the search has nothing to find.
constexpr std::uint32_t NoRockStopMinutes = 20;
constexpr std::uint32_t NoRockStopMs = NoRockStopMinutes * 60 * 1000;

// Three bags' worth of menu options clicked since the run began or since the last drop pass,
// and the bag never read full: its last slot does not show what the run takes for full (it held
// something at step two). Not every click brings ore: a click while the character still mines
// the last rock starts it anew, and on the practice mine a bag took up to four clicks an ore.
constexpr std::int32_t NeverFullBags = 3;
constexpr std::int32_t OptionClicksPerOreAtMost = 4;
constexpr std::int32_t NeverFullOptionClicks =
    NeverFullBags * InventorySlots * OptionClicksPerOreAtMost;
static_assert(NeverFullOptionClicks == 336);

// Drop passes in a row after which the last slot still reads full: the drops do not happen (the
// drop option is not where the run clicks, say). A slow game misses a drop now and then, the
// last slot's too: a menu that opens after the pause takes the click that was meant for its
// option. On the practice mine with menus up to 400 ms late, three in four drops missed, and
// two passes in a row ended full every few minutes; forty in a row, about ten minutes of passes
// that never empty the last slot, do not come by chance.
constexpr std::int32_t FullAfterPassesStop = 40;

// The screen (a pixel on a monitor, a capture, the cursor) unreadable this long: a locked
// workstation or the secure desktop.
constexpr std::uint32_t UnreadableScreenStopMs = 2000;

}  // namespace orv
