// Where things are on the practice mine's 1024 x 768 screen: the game view on the left, the
// side panel on the right, and the inventory grid placed from the bag icon's buckle B.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv::practice {

constexpr std::int32_t ScreenWidthPx = 1024;
constexpr std::int32_t ScreenHeightPx = 768;
constexpr PixelRect GameView{0, 0, 768, 768};
constexpr PixelRect SidePanel{768, 0, 1024, 768};
// Where the front end shows its counters: the panel's top corner, far from every rock.
constexpr PixelRect CounterArea{884, 4, 1020, 150};

constexpr int SlotColumns = 4;
constexpr int SlotRows = 7;
constexpr int SlotCount = SlotColumns * SlotRows;

// From B to slot 0's point, and from one slot to the next.
constexpr ScreenPoint FirstSlotOffset{-66, 45};
constexpr std::int32_t SlotPitchXPx = 43;
constexpr std::int32_t SlotPitchYPx = 37;
// A slot's box around its point; an item's picture covers the middle of it, the point 5 px
// above the last slot's point (where the tool sees whether the bag is full) included.
constexpr std::int32_t SlotHalfWidthPx = 19;
constexpr std::int32_t SlotHalfHeightPx = 16;
constexpr std::int32_t ItemHalfWidthPx = 13;
constexpr std::int32_t ItemHalfHeightPx = 12;

// Where B may be: the tab strip, the inventory and its menus must stay inside the panel.
constexpr PixelRect BuckleRange{864, 170, 928, 477};
constexpr ScreenPoint DefaultBuckle{888, 420};

inline bool IsValidBuckle(ScreenPoint b) {
  return b.x >= BuckleRange.left && b.x < BuckleRange.right && b.y >= BuckleRange.top &&
         b.y < BuckleRange.bottom;
}
inline PixelRect Around(ScreenPoint p, std::int32_t halfWidth, std::int32_t halfHeight) {
  return {p.x - halfWidth, p.y - halfHeight, p.x + halfWidth + 1, p.y + halfHeight + 1};
}

inline ScreenPoint SlotPoint(ScreenPoint buckle, int slot) {
  const int column = slot % SlotColumns;
  const int row = slot / SlotColumns;
  return {
      buckle.x + FirstSlotOffset.x + SlotPitchXPx * column,
      buckle.y + FirstSlotOffset.y + SlotPitchYPx * row};
}
inline PixelRect SlotRect(ScreenPoint buckle, int slot) {
  return Around(SlotPoint(buckle, slot), SlotHalfWidthPx, SlotHalfHeightPx);
}
inline PixelRect ItemRect(ScreenPoint buckle, int slot) {
  return Around(SlotPoint(buckle, slot), ItemHalfWidthPx, ItemHalfHeightPx);
}

// The tab strip with the panel icons; the bag is the inventory icon, the stats icon sits left.
inline PixelRect TabStripRect(ScreenPoint b) {
  return {SidePanel.left, b.y - 18, SidePanel.right, b.y + 18};
}
inline PixelRect BagIconRect(ScreenPoint b) { return {b.x - 13, b.y - 14, b.x + 14, b.y + 15}; }
inline PixelRect BuckleRect(ScreenPoint b) { return {b.x - 2, b.y - 1, b.x + 3, b.y + 2}; }
inline PixelRect StatsIconRect(ScreenPoint b) { return {b.x - 57, b.y - 12, b.x - 33, b.y + 13}; }
// What covers the bag now and then (a hostile option): a notice over the tab strip.
inline PixelRect IconCoverRect(ScreenPoint b) { return {b.x - 30, b.y - 17, b.x + 40, b.y + 12}; }
// The area the inventory or the stats panel is drawn in.
inline PixelRect PanelContentRect(ScreenPoint b) {
  return {b.x - 96, b.y + 22, b.x + 97, b.y + 292};
}
// Slot menus that would reach below this line are pushed up or open upwards.
inline std::int32_t SlotMenuFloor(ScreenPoint b) { return b.y + 269; }

}  // namespace orv::practice
