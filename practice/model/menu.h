// Context menus: a black header, then one row per option. Where a menu opens depends on what was
// right-clicked: rock and ground menus hang just below the click, inventory menus open below the
// slot, pushed up near the panel's floor, or upwards from the bottom row.
//
// The model paints a menu's box, its header and the solid row under each option's label; the
// words themselves are written by the front end with a real font, from `Menu::Labels`, since
// only a front end has one. The tool reads the solid row and no glyph, so every front end (and
// the simulated desktop, which writes no words) shows the tool the same pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/win_types.h"
#include "practice/model/layout.h"

namespace orv::practice {

constexpr std::int32_t MenuHeaderPx = 20;
constexpr std::int32_t MenuOptionPx = 15;
constexpr std::int32_t MenuMarginPx = 12;  // the cursor may stray this far before the menu closes
constexpr std::int32_t ViewMenuWidthPx = 120;
constexpr std::int32_t ViewMenuAboveClickPx = 4;    // a view menu's top above the click point
constexpr std::int32_t ViewMenuLeftOfClickPx = 40;  // its left edge left of the click point
constexpr std::int32_t SlotMenuWidthPx = 100;
constexpr std::int32_t SlotMenuLeftOfClickPx = 50;
constexpr std::int32_t SlotMenuBelowClickPx = 2;
constexpr std::int32_t SlotMenuUpwardsWithinPx = 10;  // a point this near the floor opens upwards
// Option text: a band of glyph rows whose bottom row is solid under the whole label.
constexpr std::int32_t MenuTextLeftPx = 6;
constexpr std::int32_t MenuTextTopPx = 4;
constexpr std::int32_t MenuTextRowsPx = 8;
constexpr std::int32_t MenuGlyphWidthPx = 6;  // the solid row is this long per character
// The header's words, and where their baseline lies below the menu's top.
constexpr char MenuHeaderText[] = "Choose Option";
constexpr std::int32_t MenuHeaderBaselinePx = 14;
// The em height, in pixels, at which front ends write the labels: capitals then stand about
// 8 px tall on the baseline, within the 15 px option row and above its solid row.
constexpr std::int32_t MenuLabelFontPx = 11;
static_assert(
    MenuTextTopPx + MenuTextRowsPx < MenuOptionPx, "the solid row lies inside the option's row");
static_assert(
    MenuHeaderBaselinePx < MenuHeaderPx - 1, "the header's baseline lies inside the header");

enum class OptionAction { Mine, Walk, Examine, Cancel, Use, Wield, Drop };

struct MenuOption {
  std::string label;
  Colorref textColor = 0;
  OptionAction action = OptionAction::Cancel;
};

enum class MenuTarget { Rock, Ground, Slot };

// One line of words on an open menu, as a front end writes it: glyphs start at `baselineStart`
// and stand on its row (descenders go below), in `color`, clipped to `band`, and never on
// `solidRow`, which the front end leaves as the model painted it: on an option that row is what
// the tool scans for the option's colour, and the glyphs must neither lengthen nor shorten it.
struct MenuLabel {
  std::string text;
  Colorref color = 0;
  ScreenPoint baselineStart;
  PixelRect band;
  std::optional<std::int32_t> solidRow;
};

struct Menu {
  MenuTarget target = MenuTarget::Ground;
  int index = -1;        // the rock or the slot
  ScreenPoint openedAt;  // the right-click point
  PixelRect box;
  std::vector<MenuOption> options;

  std::int32_t Height() const {
    return MenuHeaderPx + MenuOptionPx * static_cast<std::int32_t>(options.size());
  }
  PixelRect OptionRect(int option) const {
    const std::int32_t top = box.top + MenuHeaderPx + MenuOptionPx * option;
    return {box.left, top, box.right, top + MenuOptionPx};
  }
  // The option under a point, or -1.
  int OptionAt(ScreenPoint p) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
      if (Contains(OptionRect(i), p)) return i;
    return -1;
  }
  // The pixels of an option's label on its solid row, right end exclusive.
  std::int32_t TextLeft() const { return box.left + MenuTextLeftPx; }
  std::int32_t TextRight(int option) const {
    return TextLeft() +
           MenuGlyphWidthPx *
               static_cast<std::int32_t>(options[static_cast<std::size_t>(option)].label.size()) -
           1;
  }
  std::int32_t TextSolidRow(int option) const {
    return OptionRect(option).top + MenuTextTopPx + MenuTextRowsPx - 1;
  }
  // The header's words, then each option's label, in the order of the options.
  std::vector<MenuLabel> Labels() const;
  PixelRect KeepOpenRect() const {
    return {
        box.left - MenuMarginPx, box.top - MenuMarginPx, box.right + MenuMarginPx,
        box.bottom + MenuMarginPx};
  }
};

// A menu in the game view: just below and left of the click, kept inside the view. `shiftPx`
// moves it sideways on top of that (the shifted-menu hostile option), kept on the screen.
Menu PlaceViewMenu(
    MenuTarget target, int index, ScreenPoint click, std::vector<MenuOption> options,
    std::int32_t shiftPx = 0);
// A menu of an inventory slot opened at `click` with the bag's buckle at `buckle`.
Menu PlaceSlotMenu(
    int slot, ScreenPoint click, ScreenPoint buckle, std::vector<MenuOption> options);

}  // namespace orv::practice
