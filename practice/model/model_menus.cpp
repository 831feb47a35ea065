// The practice mine's context menus: what a right click opens (a rock's, the ground's or a slot's
// menu, late when menus are slow), closing them, and what choosing an option does. Where a menu
// stands and what it shows is menu.cpp's.
#include <utility>

#include "practice/model/log_text.h"
#include "practice/model/practice_model.h"

namespace orv::practice {

using log_text::ActionName;
using log_text::At;
using log_text::Hex;
using log_text::Ms;
using log_text::Num;
using log_text::TargetName;

// A press first ends the earlier menu, waiting or open, then picks a new one from what lies under
// the point. Each path that reaches the end has filled menu; the others return through Miss, so no
// menu follows them.
void PracticeModel::RightPress(ScreenPoint at) {
  CancelPendingMenu();
  if (menu_) CloseMenu("click");
  const ScreenPoint b = options_.buckle;
  std::optional<Menu> menu;
  if (iconCovered_ && Contains(IconCoverRect(b), at)) return Miss(Button::Right, at, "cover");
  if (Contains(GameView, at)) {
    const int rock = RockAt(at);
    // Only ore that is not depleted offers Mine; other rocks get Walk here as their first option.
    if (rock >= 0 && rocks_[static_cast<std::size_t>(rock)].kind == RockKind::Ore &&
        !rocks_[static_cast<std::size_t>(rock)].depleted) {
      std::int32_t shiftPx = 0;
      if (options_.hostile.shiftedMenus &&
          hostileRandom_.Chance(options_.hostile.shiftedMenuChance)) {
        // Put the cyan text's near end exactly at the scan's edge, or one or ten pixels past it.
        const Menu plain = PlaceViewMenu(
            MenuTarget::Rock, rock, at, {{"Mine ore rock", MenuMineTextColor, OptionAction::Mine}});
        // plain only measures where the label would stand without a shift, so its text must match
        // the label opened below. With at.x 400, probeX is 385; if plain.TextLeft() is 366 and
        // past is 0, a shift of 69 puts the text's first pixel at 435, 50 px right of the probe.
        // To the left, TextRight(0) is 443, and a shift of -107 puts the last pixel at 335.
        const std::int32_t probeX = at.x - 15;
        const std::int32_t beyond = static_cast<std::int32_t>(hostileRandom_.Between(0, 2));
        const std::int32_t past = beyond == 0 ? 0 : (beyond == 1 ? 1 : 10);
        if (hostileRandom_.Chance(0.5))
          shiftPx = probeX + 50 + past - plain.TextLeft();
        else
          shiftPx = probeX - 50 - past - (plain.TextRight(0) - 1);
      }
      menu = PlaceViewMenu(
          MenuTarget::Rock, rock, at,
          {{"Mine ore rock", MenuMineTextColor, OptionAction::Mine},
           {"Examine rock", MenuTextColor, OptionAction::Examine},
           {"Cancel", MenuTextColor, OptionAction::Cancel}},
          shiftPx);
    } else if (rock >= 0) {
      menu = PlaceViewMenu(
          MenuTarget::Rock, rock, at,
          {{"Walk here", MenuTextColor, OptionAction::Walk},
           {"Examine rock", MenuTextColor, OptionAction::Examine},
           {"Cancel", MenuTextColor, OptionAction::Cancel}});
    } else {
      menu = PlaceViewMenu(
          MenuTarget::Ground, -1, at,
          {{"Walk here", MenuTextColor, OptionAction::Walk},
           {"Cancel", MenuTextColor, OptionAction::Cancel}});
    }
  } else if (const int slot = SlotAt(at); slot >= 0) {
    const Item item = slots_[static_cast<std::size_t>(slot)];
    // Logged before the empty check, so a click on an empty slot leaves this line as well as the
    // miss.
    Log(Stamp() + " game slot-click button=right slot=" + Num(slot) + " item=" + ItemName(item) +
        " " + At(at));
    if (item == Item::None) return Miss(Button::Right, at, "empty-slot");
    menu = PlaceSlotMenu(
        slot, at, b,
        {{item == Item::Pickaxe ? "Wield pickaxe" : "Use ore", MenuItemTextColor,
          item == Item::Pickaxe ? OptionAction::Wield : OptionAction::Use},
         {"Drop", MenuItemTextColor, OptionAction::Drop},
         {"Examine", MenuItemTextColor, OptionAction::Examine}});
  } else {
    return Miss(Button::Right, at, "panel");
  }
  if (options_.hostile.slowMenus) {
    const auto delayMs = hostileRandom_.Between(50, options_.hostile.menuDelayMaxMs);
    // The menu is built now and kept until opensAtUs; a click at 1000 ms with a delay of 80 ms
    // gives 1080 ms, held in microseconds.
    pendingMenu_ =
        PendingMenu{std::move(*menu), nowUs_ + UsPerMs * static_cast<std::uint64_t>(delayMs)};
    Log(Stamp() + " game menu-pending opens=" + Ms(pendingMenu_->opensAtUs));
    return;
  }
  OpenMenuNow(std::move(*menu));
}

// Needs at least one option, because the log line names the first. The menu is moved into menu_
// last, after its box and index have been read.
void PracticeModel::OpenMenuNow(Menu menu) {
  ++counters_.menusOpened;
  std::string line = Stamp() + " game menu-open target=" + TargetName(menu.target);
  if (menu.target == MenuTarget::Rock) line += " rock=" + Num(menu.index);
  // The item is what the slot holds at opening, which for a delayed menu is later than the click.
  if (menu.target == MenuTarget::Slot)
    line += " slot=" + Num(menu.index) +
            " item=" + ItemName(slots_[static_cast<std::size_t>(menu.index)]);
  line += " " + At(menu.openedAt) + " left=" + Num(menu.box.left) + " top=" + Num(menu.box.top) +
          " right=" + Num(menu.box.right) + " bottom=" + Num(menu.box.bottom) +
          " first=" + ActionName(menu.options.front().action) +
          " color=" + Hex(menu.options.front().textColor);
  Log(line);
  Dirty(menu.box);
  menu_ = std::move(menu);
}

// A waiting menu was never painted or counted, so nothing is marked dirty; the log still gets a
// close line.
void PracticeModel::CancelPendingMenu() {
  if (!pendingMenu_) return;
  pendingMenu_.reset();
  Log(Stamp() + " game menu-close why=click");
}

void PracticeModel::CloseMenu(const char* why) {
  if (!menu_) return;
  // The box is needed to repaint what lies beneath, so it is read before the menu is dropped.
  Dirty(menu_->box);
  menu_.reset();
  Log(Stamp() + " game menu-close why=" + why);
}

// option must be an index into menu.options; the -1 of OptionAt would become a huge index here.
void PracticeModel::ChooseOption(const Menu& menu, int option) {
  const MenuOption& chosen = menu.options[static_cast<std::size_t>(option)];
  std::string line = Stamp() + " game option action=" + ActionName(chosen.action) +
                     " target=" + TargetName(menu.target);
  if (menu.target != MenuTarget::Ground)
    line += (menu.target == MenuTarget::Rock ? " rock=" : " slot=") + Num(menu.index);
  Log(line);
  switch (chosen.action) {
    case OptionAction::Mine: return MineRock(menu.index);
    case OptionAction::Walk: return StopMining("walk");
    case OptionAction::Drop: return DropSlot(menu.index);
    // These have no effect beyond the log line above.
    case OptionAction::Examine:
    case OptionAction::Cancel:
    case OptionAction::Use:
    case OptionAction::Wield: return;
  }
}

}  // namespace orv::practice
