// The game's inventory as the engine sees it: 28 slots in 4 columns by 7 rows, placed by fixed
// offsets from the inventory icon point InvPt, the right-click menu's drop option of each slot,
// and the one pixel of the last slot that tells whether the inventory is full (InventoryFull, a
// procedure of main).
#pragma once

#include <cstdint>

#include "engine/pixel_offset.h"
#include "platform/win_types.h"

namespace orv {

constexpr std::int32_t InventoryColumns = 4;
constexpr std::int32_t InventoryRows = 7;
constexpr std::int32_t InventorySlots = InventoryColumns * InventoryRows;
constexpr std::int32_t LastInventorySlot = InventorySlots - 1;
static_assert(InventorySlots == 28 && LastInventorySlot == 27);

// Slot point of slot 0 from InvPt, and the distance between neighbouring slot points.
constexpr PixelOffset FirstSlotOffset{-66, 45};
constexpr std::int32_t SlotColumnPitchPx = 43;
constexpr std::int32_t SlotRowPitchPx = 37;

constexpr std::int32_t SlotColumn(std::int32_t slot) { return slot % InventoryColumns; }
constexpr std::int32_t SlotRow(std::int32_t slot) { return slot / InventoryColumns; }

// From InvPt to the point of a slot (0..27) that is right-clicked to open its menu.
constexpr PixelOffset SlotOffset(std::int32_t slot) {
  return {
      SlotColumnPitchPx * SlotColumn(slot) + FirstSlotOffset.dx,
      SlotRowPitchPx * SlotRow(slot) + FirstSlotOffset.dy};
}

// The pixel of the last slot that calibration samples as EmptyColor and InventoryFull reads: the
// x of slot 27's slot point, 5 px above it.
constexpr PixelOffset FullCheckOffset{63, 262};
constexpr std::int32_t FullCheckAboveSlotPointPx = 5;
static_assert(
    FullCheckOffset == PixelOffset{
                           SlotOffset(LastInventorySlot).dx,
                           SlotOffset(LastInventorySlot).dy - FullCheckAboveSlotPointPx});

// The slot point of a slot (0..27) on the screen, from the calibrated inventory icon point.
ScreenPoint SlotPoint(ScreenPoint inventoryIcon, std::int32_t slot);

// From a slot point to the drop option of the menu its right click opens, by the slot's row
// (0..6) and column (0..3).
PixelOffset DropOptionOffset(std::int32_t row, std::int32_t column);

}  // namespace orv
