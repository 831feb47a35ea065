#include "practice/model/menu.h"

#include <algorithm>

namespace orv::practice {

Menu PlaceViewMenu(MenuTarget target, int index, ScreenPoint click, std::vector<MenuOption> options,
                   std::int32_t shiftPx) {
  Menu menu;
  menu.target = target;
  menu.index = index;
  menu.openedAt = click;
  menu.options = std::move(options);
  const std::int32_t height = menu.Height();
  std::int32_t left = std::clamp(click.x - ViewMenuLeftOfClickPx, GameView.left, GameView.right - ViewMenuWidthPx);
  std::int32_t top = std::clamp(click.y - ViewMenuAboveClickPx, GameView.top, GameView.bottom - height);
  left = std::clamp(left + shiftPx, 0, ScreenWidthPx - ViewMenuWidthPx);
  menu.box = {left, top, left + ViewMenuWidthPx, top + height};
  return menu;
}

Menu PlaceSlotMenu(int slot, ScreenPoint click, ScreenPoint buckle, std::vector<MenuOption> options) {
  Menu menu;
  menu.target = MenuTarget::Slot;
  menu.index = slot;
  menu.openedAt = click;
  menu.options = std::move(options);
  const std::int32_t height = menu.Height();
  const std::int32_t floor = SlotMenuFloor(buckle);
  std::int32_t top = click.y + SlotMenuBelowClickPx;
  if (top + height > floor) {
    // No room below: pushed up to end at the floor, or, from the bottom row, opened upwards.
    top = floor - click.y <= SlotMenuUpwardsWithinPx ? click.y - height - 1 : floor - height;
  }
  // Kept over the inventory on the left (so first-column menus move right) and on the screen.
  const std::int32_t left =
      std::clamp(click.x - SlotMenuLeftOfClickPx, PanelContentRect(buckle).left, SidePanel.right - SlotMenuWidthPx);
  menu.box = {left, top, left + SlotMenuWidthPx, top + height};
  return menu;
}

}  // namespace orv::practice
