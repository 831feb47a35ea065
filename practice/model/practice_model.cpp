// The practice mine's construction, its clock (the events it runs by itself) and the input it
// takes: keys, the cursor, and the press of a button, handed on to what was pressed. The rocks,
// the bag, the menus, the log and the painting are in the model_*.cpp files beside this one.
#include "practice/model/practice_model.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "practice/model/log_text.h"

namespace orv::practice {

using log_text::At;
using log_text::Num;
using log_text::RockKindName;

// The two generators start from different states derived from one seed. Hostile draws therefore
// take nothing from random_, and the same seed places the same rocks whether the hostile switches
// are on or off.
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
  // With 4 pickaxes and 3 ore, slots 0 to 3 hold pickaxes and 4 to 6 ore. Ore beyond the last slot
  // is silently left out.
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
  // Only dirty rectangles are painted, so the first picture needs the whole screen marked.
  Dirty({0, 0, ScreenWidthPx, ScreenHeightPx});
  Log("t=0 game start seed=" + std::to_string(options.seed) + " pickaxes=" + Num(options.pickaxes) +
      " ore=" + Num(options.oreAtStart) + " buckle=" + Num(options.buckle.x) + "," +
      Num(options.buckle.y) + " hostile=" + (options.hostile.Any() ? "1" : "0"));
  for (std::size_t i = 0; i < rocks_.size(); ++i)
    Log("t=0 game rock rock=" + Num(static_cast<std::int64_t>(i)) +
        " kind=" + RockKindName(rocks_[i].kind) + " " + At(rocks_[i].center));
}

// --- time ----------------------------------------------------------------------------

void PracticeModel::AdvanceTo(std::uint64_t nowUs) {
  // An earlier time is ignored, and an input carrying one is handled at the time already reached.
  if (nowUs < nowUs_) return;
  RunDueEvents(nowUs);
  nowUs_ = nowUs;
}

// RunDueEvents takes its next step from here, so the two must list the same events. A time
// reported here without a branch there to clear or move it would make that loop spin forever.
std::optional<std::uint64_t> PracticeModel::NextChangeUs() const {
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

// Handles one event per pass and then asks again, since an event can schedule another within the
// same span. Advancing from 0 to 10 s with ore due at 2 s and a respawn drawn at 5 s runs the ore
// at 2 s and the respawn at 7 s.
void PracticeModel::RunDueEvents(std::uint64_t untilUs) {
  for (;;) {
    const auto next = NextChangeUs();
    if (!next || *next > untilUs) return;
    // Each event runs at its own moment, not at untilUs, so its log stamp and the times it
    // schedules don't depend on how far the caller advances in one call.
    nowUs_ = std::max(nowUs_, *next);
    // Ties are handled in a fixed order so that a seed always gives the same log.
    if (mining_ && mining_->stolenAtUs && *mining_->stolenAtUs <= nowUs_ &&
        *mining_->stolenAtUs <= mining_->dueUs) {
      LoseMinedRock();
      continue;
    }
    if (mining_ && mining_->dueUs <= nowUs_) {
      FinishMining();
      continue;
    }
    if (pendingMenu_ && pendingMenu_->opensAtUs <= nowUs_) {
      // The menu is moved out and the pending entry cleared before opening, so this event cannot
      // come due again.
      Menu menu = std::move(pendingMenu_->menu);
      pendingMenu_.reset();
      OpenMenuNow(std::move(menu));
      continue;
    }
    // Rocks due together respawn one per pass, lowest index first.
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
      // Toggles first, because the next wait depends on the new state: by default 1 to 6 s while
      // covered, 20 to 60 s while clear.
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

// Switches that are off leave their times empty and draw nothing. The times are absolute and count
// from zero, so this belongs in construction, before the clock moves.
void PracticeModel::ScheduleHostile() {
  const HostileOptions& h = options_.hostile;
  if (h.panelsSwitch)
    panelSwitchAtUs_ = UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(
                                     h.panelSwitchMinMs, h.panelSwitchMaxMs));
  if (h.iconCovered)
    coverToggleAtUs_ =
        UsPerMs * static_cast<std::uint64_t>(hostileRandom_.Between(h.coverMinMs, h.coverMaxMs));
}

// --- input ---------------------------------------------------------------------------

void PracticeModel::MouseButton(Button button, bool down, ScreenPoint at, std::uint64_t nowUs) {
  // Due events run before the press is looked at, so a slow menu whose time has come is already
  // open for it.
  AdvanceTo(nowUs);
  Log(Stamp() + " in mouse " + (button == Button::Left ? "left" : "right") +
      (down ? " down " : " up ") + At(at));
  if (!down) return;  // the game acts on the press
  // The chance is rolled for presses only, and only with the switch on. An ignored press reaches
  // neither LeftPress nor RightPress and is not counted as a miss.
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
  // The map is emptied into a local copy because TakeKey erases from heldKeys_, which would
  // invalidate a loop over the member itself. A held Left key released this way still turns the
  // camera.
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
    // Microseconds to milliseconds: 500000 becomes 500. A release with no recorded press never
    // gets here, so it turns nothing.
    const double heldMs = static_cast<double>(nowUs_ - *leftKeyDownUs_) / 1000.0;
    leftKeyDownUs_.reset();
    TurnCamera(heldMs);
  }
}

// Moving out of the open menu's keep-open rectangle closes it without choosing anything.
void PracticeModel::CursorMove(ScreenPoint to, std::uint64_t nowUs) {
  AdvanceTo(nowUs);
  if (options_.logCursorMoves) Log(Stamp() + " in move " + At(to));
  if (menu_ && !Contains(menu_->KeepOpenRect(), to)) CloseMenu("cursor");
}

// Tests from the front of the screen to the back, and the first match takes the press. An open
// menu takes it even when it lands outside, so closing a menu never also walks or clicks an icon.
void PracticeModel::LeftPress(ScreenPoint at) {
  CancelPendingMenu();
  if (menu_) {
    // A copy, because CloseMenu runs before ChooseOption still needs the menu.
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
  // Must come before the bag icon's test, or a press on the notice would open the inventory
  // beneath it.
  if (iconCovered_ && Contains(IconCoverRect(b), at)) return Miss(Button::Left, at, "cover");
  if (Contains(BagIconRect(b), at)) {
    Log(Stamp() + " game icon-click icon=inventory");
    return ShowPanel(Panel::Inventory, "icon");
  }
  if (Contains(StatsIconRect(b), at)) {
    Log(Stamp() + " game icon-click icon=stats");
    return ShowPanel(Panel::Stats, "icon");
  }
  // Only this branch stops mining directly; presses on the icons and the panel leave the wait
  // running.
  if (Contains(GameView, at)) {
    // A plain left click in the view walks there, which stops any mining.
    StopMining("walk");
    return Miss(Button::Left, at, "ground");
  }
  // SlotAt gives -1 unless the inventory shows, so with the stats panel in front a press there is
  // logged as "panel".
  const int slot = SlotAt(at);
  if (slot >= 0)
    return Miss(
        Button::Left, at,
        slots_[static_cast<std::size_t>(slot)] == Item::None ? "empty-slot" : "item");
  Miss(Button::Left, at, "panel");
}

void PracticeModel::Miss(Button button, ScreenPoint at, const char* where) {
  ++counters_.missedClicks;
  Log(Stamp() + " game miss button=" + (button == Button::Left ? "left" : "right") + " " + At(at) +
      " on=" + where);
}

}  // namespace orv::practice
