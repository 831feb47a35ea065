/*
 * Works out where a context menu's box goes and which words belong on it, without painting. Both
 * placing functions store the options before asking for the height, which depends on their number,
 * and then fit the box into its allowed area. The labels are derived from the finished box, so
 * they are valid only once a menu has been placed.
 */
#include "practice/model/menu.h"

#include <algorithm>

#include "practice/model/palette.h"

namespace orv::practice {

std::vector<MenuLabel> Menu::Labels() const {
  const PixelRect inside{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
  std::vector<MenuLabel> labels;
  labels.push_back(
      {MenuHeaderText,
       MenuHeaderTextColor,
       {TextLeft(), box.top + MenuHeaderBaselinePx},
       {inside.left, inside.top, inside.right, box.top + MenuHeaderPx - 1},
       std::nullopt});
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const MenuOption& option = options[static_cast<std::size_t>(i)];
    labels.push_back(
        {option.label,
         option.textColor,
         {TextLeft(), TextSolidRow(i)},
         Intersection(OptionRect(i), inside),
         TextSolidRow(i)});
  }
  return labels;
}

Menu PlaceViewMenu(
    MenuTarget target, int index, ScreenPoint click, std::vector<MenuOption> options,
    std::int32_t shiftPx) {
  Menu menu;
  menu.target = target;
  menu.index = index;
  menu.openedAt = click;
  menu.options = std::move(options);
  const std::int32_t height = menu.Height();
  // std::clamp needs a lower bound no greater than the upper one, so the menu must fit the view's
  // 768 px: 49 options make 755 px.
  std::int32_t left =
      std::clamp(click.x - ViewMenuLeftOfClickPx, GameView.left, GameView.right - ViewMenuWidthPx);
  std::int32_t top =
      std::clamp(click.y - ViewMenuAboveClickPx, GameView.top, GameView.bottom - height);
  // The shift comes after the clamp to the view and is limited by the screen alone, so a shifted
  // menu can reach over the side panel.
  left = std::clamp(left + shiftPx, 0, ScreenWidthPx - ViewMenuWidthPx);
  menu.box = {left, top, left + ViewMenuWidthPx, top + height};
  return menu;
}

Menu PlaceSlotMenu(
    int slot, ScreenPoint click, ScreenPoint buckle, std::vector<MenuOption> options) {
  Menu menu;
  menu.target = MenuTarget::Slot;
  menu.index = slot;
  menu.openedAt = click;
  menu.options = std::move(options);
  const std::int32_t height = menu.Height();
  const std::int32_t floor = SlotMenuFloor(buckle);
  std::int32_t top = click.y + SlotMenuBelowClickPx;
  // With the buckle at y 420 the floor is 689. Four options make 80 px: a click at 650 gives top
  // 609, while one at 687 is within 10 px of the floor and gives 606.
  if (top + height > floor) {
    // No room below: pushed up to end at the floor, or, from the bottom row, opened upwards.
    top = floor - click.y <= SlotMenuUpwardsWithinPx ? click.y - height - 1 : floor - height;
  }
  // Kept over the inventory on the left (so first-column menus move right) and on the screen.
  const std::int32_t left = std::clamp(
      click.x - SlotMenuLeftOfClickPx, PanelContentRect(buckle).left,
      SidePanel.right - SlotMenuWidthPx);
  menu.box = {left, top, left + SlotMenuWidthPx, top + height};
  return menu;
}

}  // namespace orv::practice
