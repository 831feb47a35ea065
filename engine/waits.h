// Every wait of the engine in one place: the timers' intervals, the fixed pauses that follow the
// cursor moves and clicks, and the camera turns. All of them block the thread without yielding,
// except the timers' intervals, which are the gaps between ticks.
#pragma once

#include <cstdint>

namespace orv {

// --- the timers of main -----------------------------------------------------------------
// MainTimer1 (mining) when main loads; Start replaces it before every run, so it never paces
// a tick.
constexpr std::uint32_t MiningDesignIntervalMs = 333;
constexpr std::uint32_t DropIntervalMs = 500;      // MainTimer2: one slot per tick
constexpr std::uint32_t HomePollIntervalMs = 100;  // Subtimer1 and Subtimer2 poll HOME

// --- calibration -------------------------------------------------------------------------
// After the window comes up topmost, before the Step TWO question: it settles in front of
// the game first.
constexpr std::int32_t RaisePauseMs = 200;

// --- the mining tick ---------------------------------------------------------------------
constexpr std::int32_t HitPauseMs = 200;       // after moving the cursor onto a hit
constexpr std::int32_t MenuOpenPauseMs = 200;  // after the right click, for the menu to open
constexpr std::int32_t OptionPauseMs = 200;    // after moving the cursor onto the option
// The Left arrow is held this long: a little after a mined rock, further after a search that
// found nothing.
constexpr std::int32_t CameraTurnAfterMineMs = 20;
constexpr std::int32_t CameraTurnAfterMissMs = 255;

// --- ClickINV ----------------------------------------------------------------------------
constexpr std::int32_t InventoryClickPauseMs = 100;  // between reaching the icon and clicking it

// --- the drop tick -----------------------------------------------------------------------
constexpr std::int32_t SlotMenuPauseMs =
    100;  // after moving onto the slot, and after its right click
constexpr std::int32_t AfterDropPauseMs = 100;  // after the click on the drop option

}  // namespace orv
