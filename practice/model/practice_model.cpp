#include "practice/model/practice_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace orv::practice {
namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;
constexpr double ViewDepthRatio = 0.75;  // the ground is seen at a slant: circles look flatter
constexpr std::uint64_t UsPerMs = 1000;

std::string Hex(Colorref c) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(c));
  return text;
}
std::string Num(std::int64_t v) { return std::to_string(v); }
std::string At(ScreenPoint p) { return "x=" + Num(p.x) + " y=" + Num(p.y); }
std::string Ms(std::uint64_t us) {
  std::string text = std::to_string(us / UsPerMs);
  if (const auto fraction = us % UsPerMs; fraction != 0) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, ".%03u", static_cast<unsigned>(fraction));
    std::string digits = buffer;
    while (digits.back() == '0') digits.pop_back();
    text += digits;
  }
  return text;
}
const char* ActionName(OptionAction action) {
  switch (action) {
    case OptionAction::Mine: return "mine";
    case OptionAction::Walk: return "walk";
    case OptionAction::Examine: return "examine";
    case OptionAction::Cancel: return "cancel";
    case OptionAction::Use: return "use";
    case OptionAction::Wield: return "wield";
    case OptionAction::Drop: return "drop";
  }
  return "?";
}
const char* TargetName(MenuTarget target) {
  switch (target) {
    case MenuTarget::Rock: return "rock";
    case MenuTarget::Ground: return "ground";
    case MenuTarget::Slot: return "slot";
  }
  return "?";
}

}  // namespace

const char* ItemName(Item item) {
  switch (item) {
    case Item::None: return "none";
    case Item::Pickaxe: return "pickaxe";
    case Item::Ore: return "ore";
  }
  return "?";
}

const char* RockKindName(RockKind kind) {
  switch (kind) {
    case RockKind::Ore: return "ore";
    case RockKind::Grey: return "grey";
    case RockKind::Dark: return "dark";
  }
  return "?";
}

PracticeModel::PracticeModel(const PracticeOptions& options)
    : options_(options),
      random_(options.seed),
      hostileRandom_(options.seed ^ 0xA5A5A5A5DEADBEEFull),
      slots_(SlotCount, Item::None),
      pixels_(static_cast<std::size_t>(ScreenWidthPx) * ScreenHeightPx, 0) {
  if (options.pickaxes < 0 || options.pickaxes > SlotCount || options.oreAtStart < 0)
    throw std::invalid_argument("pickaxes must be 0 to 28 and ore not negative");
  if (!IsValidBuckle(options.buckle))
    throw std::invalid_argument("the buckle must leave the inventory on the panel");
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (slot < options.pickaxes)
      slots_[static_cast<std::size_t>(slot)] = Item::Pickaxe;
    else if (slot < options.pickaxes + options.oreAtStart)
      slots_[static_cast<std::size_t>(slot)] = Item::Ore;
  }
  PlaceRocks();
  if (options_.levelUpMinOre > 0)
    oreUntilLevelUp_ =
        static_cast<int>(random_.Between(options_.levelUpMinOre, options_.levelUpMaxOre));
  ScheduleHostile();
  Dirty({0, 0, ScreenWidthPx, ScreenHeightPx});
  Log("t=0 game start seed=" + std::to_string(options.seed) + " pickaxes=" + Num(options.pickaxes) +
      " ore=" + Num(options.oreAtStart) + " buckle=" + Num(options.buckle.x) + "," +
      Num(options.buckle.y) + " hostile=" + (options.hostile.Any() ? "1" : "0"));
  for (std::size_t i = 0; i < rocks_.size(); ++i)
    Log("t=0 game rock rock=" + Num(static_cast<std::int64_t>(i)) +
        " kind=" + RockKindName(rocks_[i].kind) + " " + At(rocks_[i].center));
}

// --- rocks ---------------------------------------------------------------------------

void PracticeModel::PlaceRocks() {
  std::vector<RockPlacement> placements = options_.rocks;
  if (placements.empty()) {
    const int total = options_.oreRocks + options_.otherRocks;
    for (int i = 0; i < total; ++i) {
      RockPlacement p;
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

bool PracticeModel::RockPixel(
    const RockState& rock, std::int32_t dx, std::int32_t dy, Colorref* color) const {
  const double rx = rock.radiusPx + 2.0;
  const double ry = rock.radiusPx - 1.0;
  const std::uint32_t h = PixelHash(
      rock.shapeSeed, static_cast<std::uint32_t>(dx + 64), static_cast<std::uint32_t>(dy + 64));
  const double edge = 1.0 + (static_cast<double>(h % 256) / 255.0 - 0.5) * 0.24;
  const double d = (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry);
  if (d > edge) return false;
  Colorref base = OreRockColor, shadow = OreRockShadowColor, light = OreRockLightColor;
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

// --- time ----------------------------------------------------------------------------

void PracticeModel::AdvanceTo(std::uint64_t nowUs) {
  if (nowUs < nowUs_) return;
  RunDueEvents(nowUs);
  nowUs_ = nowUs;
}

std::optional<std::uint64_t> PracticeModel::NextChangeUs() const { return NextEventUs(); }

std::optional<std::uint64_t> PracticeModel::NextEventUs() const {
  std::optional<std::uint64_t> next;
  auto consider = [&next](std::uint64_t t) {
    if (!next || t < *next) next = t;
  };
  if (mining_)
    consider(mining_->stolenAtUs ? std::min(*mining_->stolenAtUs, mining_->dueUs) : mining_->dueUs);
  if (pendingMenu_) consider(pendingMenu_->opensAtUs);
  for (const RockState& rock : rocks_)
    if (rock.depleted) consider(rock.respawnAtUs);
  if (panelSwitchAtUs_) consider(*panelSwitchAtUs_);
  if (coverToggleAtUs_) consider(*coverToggleAtUs_);
  return next;
}

void PracticeModel::RunDueEvents(std::uint64_t untilUs) {
  for (;;) {
    const auto next = NextEventUs();
    if (!next || *next > untilUs) return;
    nowUs_ = std::max(nowUs_, *next);
    // Ties are handled in a fixed order so that a seed always gives the same log.
    if (mining_ && mining_->stolenAtUs && *mining_->stolenAtUs <= nowUs_ &&
        *mining_->stolenAtUs <= mining_->dueUs) {
      const int rock = mining_->rock;
      mining_.reset();
      Dirty(Around(options_.player, 12, 30));
      DepleteRock(rock, "taken");
      Log(Stamp() + " game mine-fail rock=" + Num(rock) + " why=depleted");
      continue;
    }
    if (mining_ && mining_->dueUs <= nowUs_) {
      FinishMining();
      continue;
    }
    if (pendingMenu_ && pendingMenu_->opensAtUs <= nowUs_) {
      Menu menu = std::move(pendingMenu_->menu);
      pendingMenu_.reset();
      OpenMenuNow(std::move(menu));
      continue;
    }
    bool handled = false;
    for (std::size_t i = 0; i < rocks_.size() && !handled; ++i)
      if (rocks_[i].depleted && rocks_[i].respawnAtUs <= nowUs_)
        RespawnRock(static_cast<int>(i)), handled = true;
    if (handled) continue;
    if (panelSwitchAtUs_ && *panelSwitchAtUs_ <= nowUs_) {
      ShowPanel(Panel::Stats, "random");
      panelSwitchAtUs_ = nowUs_ + UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(
                                                options_.hostile.panelSwitchMinMs,
                                                options_.hostile.panelSwitchMaxMs));
      continue;
    }
    if (coverToggleAtUs_ && *coverToggleAtUs_ <= nowUs_) {
      SetIconCover(!iconCovered_);
      const auto waitMs =
          iconCovered_
              ? hostileRandom_.Between(1000, options_.hostile.coverLastsMaxMs)
              : hostileRandom_.Between(options_.hostile.coverMinMs, options_.hostile.coverMaxMs);
      coverToggleAtUs_ = nowUs_ + UsPerMs * static_cast<std::uint64_t>(waitMs);
      continue;
    }
  }
}

void PracticeModel::ScheduleHostile() {
  const HostileOptions& h = options_.hostile;
  if (h.panelsSwitch)
    panelSwitchAtUs_ = UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(
                                     h.panelSwitchMinMs, h.panelSwitchMaxMs));
  if (h.iconCovered)
    coverToggleAtUs_ =
        UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(h.coverMinMs, h.coverMaxMs));
}

void PracticeModel::FinishMining() {
  const int rock = mining_->rock;
  mining_.reset();
  Dirty(Around(options_.player, 12, 30));
  if (rocks_[static_cast<std::size_t>(rock)].depleted) {
    Log(Stamp() + " game mine-fail rock=" + Num(rock) + " why=depleted");
    return;
  }
  const auto free = std::find(slots_.begin(), slots_.end(), Item::None);
  if (free == slots_.end()) {
    Log(Stamp() + " game inventory-full rock=" + Num(rock));
    return;
  }
  *free = Item::Ore;
  const int slot = static_cast<int>(free - slots_.begin());
  Dirty(SlotRect(options_.buckle, slot));
  ++counters_.oreMined;
  Log(Stamp() + " game ore slot=" + Num(slot) + " rock=" + Num(rock));
  DepleteRock(rock, "mined");
  if (options_.levelUpMinOre > 0 && --oreUntilLevelUp_ <= 0) {
    ++counters_.levelUps;
    oreUntilLevelUp_ =
        static_cast<int>(random_.Between(options_.levelUpMinOre, options_.levelUpMaxOre));
    Log(Stamp() + " game level-up level=" + Num(counters_.levelUps + 1));
    ShowPanel(Panel::Stats, "level-up");
  }
}

void PracticeModel::DepleteRock(int index, const char* why) {
  RockState& rock = rocks_[static_cast<std::size_t>(index)];
  rock.depleted = true;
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

void PracticeModel::TurnCamera(double heldMs) {
  double degrees = heldMs * options_.cameraDegreesPerMs;
  if (options_.hostile.cameraOverturns)
    degrees *= 1.0 + hostileRandom_.Unit() * (options_.hostile.cameraOverturnMax - 1.0);
  cameraDeg_ = std::fmod(cameraDeg_ + degrees, 360.0);
  counters_.cameraDegrees += degrees;
  for (RockState& rock : rocks_) {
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

void PracticeModel::ShowPanel(Panel panel, const char* why) {
  if (panel == panel_) return;
  panel_ = panel;
  if (menu_ && menu_->target == MenuTarget::Slot) CloseMenu("panel");
  Dirty(PanelContentRect(options_.buckle));
  Log(Stamp() + " game panel shown=" + (panel == Panel::Inventory ? "inventory" : "stats") +
      " why=" + why);
}

void PracticeModel::SetIconCover(bool covered) {
  iconCovered_ = covered;
  Dirty(IconCoverRect(options_.buckle));
  Log(Stamp() + " game cover " + (covered ? "on" : "off"));
}

// --- input ---------------------------------------------------------------------------

void PracticeModel::MouseButton(Button button, bool down, ScreenPoint at, std::uint64_t nowUs) {
  AdvanceTo(nowUs);
  Log(Stamp() + " in mouse " + (button == Button::Left ? "left" : "right") +
      (down ? " down " : " up ") + At(at));
  if (!down) return;  // the game acts on the press
  if (options_.hostile.droppedClicks &&
      hostileRandom_.Chance(options_.hostile.droppedClickChance)) {
    ++counters_.droppedClicks;
    Log(Stamp() + " game click-ignored " + At(at));
    return;
  }
  if (button == Button::Left)
    LeftPress(at);
  else
    RightPress(at);
}

void PracticeModel::Key(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) {
  AdvanceTo(nowUs);
  TakeKey(vk, down, flags, "");
}

void PracticeModel::FocusLost(std::uint64_t nowUs) {
  AdvanceTo(nowUs);
  const std::map<std::uint8_t, std::uint32_t> held = std::exchange(heldKeys_, {});
  for (const auto& [vk, pressFlags] : held)
    TakeKey(vk, false, pressFlags | KEYEVENTF_KEYUP, " why=focus-lost");
}

void PracticeModel::TakeKey(
    std::uint8_t vk, bool down, std::uint32_t flags, std::string_view logSuffix) {
  Log(Stamp() + " in key vk=" + Num(vk) + (down ? " down" : " up") + " flags=" + Num(flags) +
      std::string(logSuffix));
  if (down)
    heldKeys_.emplace(vk, flags);  // an auto-repeat keeps the first press
  else
    heldKeys_.erase(vk);
  if (vk != VK_LEFT) return;
  if (down) {
    if (!leftKeyDownUs_) leftKeyDownUs_ = nowUs_;  // auto-repeat keeps the first press
  } else if (leftKeyDownUs_) {
    const double heldMs = static_cast<double>(nowUs_ - *leftKeyDownUs_) / 1000.0;
    leftKeyDownUs_.reset();
    TurnCamera(heldMs);
  }
}

void PracticeModel::CursorMove(ScreenPoint to, std::uint64_t nowUs) {
  AdvanceTo(nowUs);
  if (options_.logCursorMoves) Log(Stamp() + " in move " + At(to));
  if (menu_ && !Contains(menu_->KeepOpenRect(), to)) CloseMenu("cursor");
}

void PracticeModel::LeftPress(ScreenPoint at) {
  if (pendingMenu_) {
    pendingMenu_.reset();
    Log(Stamp() + " game menu-close why=click");
  }
  if (menu_) {
    const Menu menu = *menu_;
    const int option = menu.OptionAt(at);
    CloseMenu("click");
    if (option >= 0)
      ChooseOption(menu, option);
    else
      Miss(Button::Left, at, "outside-menu");
    return;
  }
  const ScreenPoint b = options_.buckle;
  if (iconCovered_ && Contains(IconCoverRect(b), at)) return Miss(Button::Left, at, "cover");
  if (Contains(BagIconRect(b), at)) {
    Log(Stamp() + " game icon-click icon=inventory");
    return ShowPanel(Panel::Inventory, "icon");
  }
  if (Contains(StatsIconRect(b), at)) {
    Log(Stamp() + " game icon-click icon=stats");
    return ShowPanel(Panel::Stats, "icon");
  }
  if (Contains(GameView, at)) {
    // A plain left click in the view walks there, which stops any mining.
    if (mining_) {
      Log(Stamp() + " game mine-cancel rock=" + Num(mining_->rock) + " why=walk");
      mining_.reset();
      Dirty(Around(options_.player, 12, 30));
    }
    return Miss(Button::Left, at, "ground");
  }
  const int slot = SlotAt(at);
  if (slot >= 0)
    return Miss(
        Button::Left, at,
        slots_[static_cast<std::size_t>(slot)] == Item::None ? "empty-slot" : "item");
  Miss(Button::Left, at, "panel");
}

void PracticeModel::RightPress(ScreenPoint at) {
  if (pendingMenu_) {
    pendingMenu_.reset();
    Log(Stamp() + " game menu-close why=click");
  }
  if (menu_) CloseMenu("click");
  const ScreenPoint b = options_.buckle;
  std::optional<Menu> menu;
  if (iconCovered_ && Contains(IconCoverRect(b), at)) return Miss(Button::Right, at, "cover");
  if (Contains(GameView, at)) {
    const int rock = RockAt(at);
    if (rock >= 0 && rocks_[static_cast<std::size_t>(rock)].kind == RockKind::Ore &&
        !rocks_[static_cast<std::size_t>(rock)].depleted) {
      std::int32_t shiftPx = 0;
      if (options_.hostile.shiftedMenus &&
          hostileRandom_.Chance(options_.hostile.shiftedMenuChance)) {
        // Put the cyan text's near end exactly at the scan's edge, or one or ten pixels past it.
        const Menu plain = PlaceViewMenu(
            MenuTarget::Rock, rock, at, {{"Mine ore rock", MenuMineTextColor, OptionAction::Mine}});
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
    pendingMenu_ =
        PendingMenu{std::move(*menu), nowUs_ + UsPerMs * static_cast<std::uint64_t>(delayMs)};
    Log(Stamp() + " game menu-pending opens=" + Ms(pendingMenu_->opensAtUs));
    return;
  }
  OpenMenuNow(std::move(*menu));
}

void PracticeModel::OpenMenuNow(Menu menu) {
  ++counters_.menusOpened;
  std::string line = Stamp() + " game menu-open target=" + TargetName(menu.target);
  if (menu.target == MenuTarget::Rock) line += " rock=" + Num(menu.index);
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

void PracticeModel::CloseMenu(const char* why) {
  if (!menu_) return;
  Dirty(menu_->box);
  menu_.reset();
  Log(Stamp() + " game menu-close why=" + why);
}

void PracticeModel::ChooseOption(const Menu& menu, int option) {
  const MenuOption& chosen = menu.options[static_cast<std::size_t>(option)];
  std::string line = Stamp() + " game option action=" + ActionName(chosen.action) +
                     " target=" + TargetName(menu.target);
  if (menu.target != MenuTarget::Ground)
    line += (menu.target == MenuTarget::Rock ? " rock=" : " slot=") + Num(menu.index);
  Log(line);
  switch (chosen.action) {
    case OptionAction::Mine: {
      const RockState& rock = rocks_[static_cast<std::size_t>(menu.index)];
      if (rock.depleted) {
        Log(Stamp() + " game mine-fail rock=" + Num(menu.index) + " why=depleted");
        return;
      }
      if (mining_ && mining_->rock == menu.index) {
        Log(Stamp() + " game mine-keep rock=" + Num(menu.index));
        return;
      }
      if (mining_)
        Log(Stamp() + " game mine-cancel rock=" + Num(mining_->rock) + " why=other-rock");
      MiningAction action;
      action.rock = menu.index;
      const auto delayMs = random_.Between(options_.mineDelayMinMs, options_.mineDelayMaxMs);
      action.dueUs = nowUs_ + UsPerMs * static_cast<std::uint64_t>(delayMs);
      if (options_.hostile.rocksDepleteWhileWaiting &&
          hostileRandom_.Chance(options_.hostile.stolenRockChance))
        action.stolenAtUs =
            nowUs_ + UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(50, delayMs - 1));
      mining_ = action;
      Dirty(Around(options_.player, 12, 30));
      Log(Stamp() + " game mine-start rock=" + Num(menu.index) + " due=" + Ms(action.dueUs));
      return;
    }
    case OptionAction::Walk:
      if (mining_) {
        Log(Stamp() + " game mine-cancel rock=" + Num(mining_->rock) + " why=walk");
        mining_.reset();
        Dirty(Around(options_.player, 12, 30));
      }
      return;
    case OptionAction::Drop: {
      Item& item = slots_[static_cast<std::size_t>(menu.index)];
      if (item == Item::None) return;
      const bool loss = item == Item::Pickaxe;
      if (loss)
        ++counters_.pickaxesDropped;
      else
        ++counters_.oreDropped;
      Log(Stamp() + " game drop slot=" + Num(menu.index) + " item=" + ItemName(item) +
          (loss ? " loss=1" : ""));
      item = Item::None;
      Dirty(SlotRect(options_.buckle, menu.index));
      return;
    }
    case OptionAction::Examine:
    case OptionAction::Cancel:
    case OptionAction::Use:
    case OptionAction::Wield: return;
  }
}

int PracticeModel::SlotAt(ScreenPoint p) const {
  if (panel_ != Panel::Inventory) return -1;
  for (int slot = 0; slot < SlotCount; ++slot)
    if (Contains(SlotRect(options_.buckle, slot), p)) return slot;
  return -1;
}

int PracticeModel::FreeSlots() const {
  return static_cast<int>(std::count(slots_.begin(), slots_.end(), Item::None));
}

void PracticeModel::Miss(Button button, ScreenPoint at, const char* where) {
  ++counters_.missedClicks;
  Log(Stamp() + " game miss button=" + (button == Button::Left ? "left" : "right") + " " + At(at) +
      " on=" + where);
}

void PracticeModel::LogCounters() {
  char degrees[32];
  std::snprintf(degrees, sizeof degrees, "%.3f", counters_.cameraDegrees);
  Log(Stamp() + " game counters ore=" + Num(counters_.oreMined) +
      " dropped=" + Num(counters_.oreDropped) + " lost=" + Num(counters_.pickaxesDropped) +
      " misses=" + Num(counters_.missedClicks) + " menus=" + Num(counters_.menusOpened) +
      " depleted=" + Num(counters_.rocksDepleted) + " respawns=" + Num(counters_.respawns) +
      " levels=" + Num(counters_.levelUps) + " ignored=" + Num(counters_.droppedClicks) +
      " camera=" + degrees);
}

// --- log -----------------------------------------------------------------------------

std::string PracticeModel::Stamp() const { return "t=" + Ms(nowUs_); }

void PracticeModel::Log(const std::string& line) {
  if (keepLog_) logLines_.push_back(line);
  if (logSink_) logSink_(line);
}

}  // namespace orv::practice
