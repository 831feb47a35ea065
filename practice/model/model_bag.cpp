// The practice mine's bag: the 28 slots and what they hold, the panel shown in the inventory's
// place (the inventory or the stats), and the notice that covers the bag icon now and then.
#include <algorithm>

#include "practice/model/log_text.h"
#include "practice/model/practice_model.h"

namespace orv::practice {

using log_text::Num;

const char* ItemName(Item item) {
  switch (item) {
    case Item::None: return "none";
    case Item::Pickaxe: return "pickaxe";
    case Item::Ore: return "ore";
  }
  return "?";
}

// Slot boxes are 39 by 33 px on a pitch of 43 by 37, so they never overlap, and a point in the 4
// px gaps gives -1.
int PracticeModel::SlotAt(ScreenPoint p) const {
  if (panel_ != Panel::Inventory) return -1;
  for (int slot = 0; slot < SlotCount; ++slot)
    if (Contains(SlotRect(options_.buckle, slot), p)) return slot;
  return -1;
}

int PracticeModel::FreeSlots() const {
  return static_cast<int>(std::count(slots_.begin(), slots_.end(), Item::None));
}

// Fills the lowest free slot; a full bag gives -1 and changes nothing.
int PracticeModel::StoreOre() {
  const auto free = std::find(slots_.begin(), slots_.end(), Item::None);
  if (free == slots_.end()) return -1;
  *free = Item::Ore;
  const int slot = static_cast<int>(free - slots_.begin());
  Dirty(SlotRect(options_.buckle, slot));
  return slot;
}

void PracticeModel::DropSlot(int slot) {
  Item& item = slots_[static_cast<std::size_t>(slot)];
  if (item == Item::None) return;
  const bool loss = item == Item::Pickaxe;
  if (loss)
    ++counters_.pickaxesDropped;
  else
    ++counters_.oreDropped;
  // Logged before the slot is emptied: item refers into slots_, so after the next statement the
  // name would read "none".
  Log(Stamp() + " game drop slot=" + Num(slot) + " item=" + ItemName(item) +
      (loss ? " loss=1" : ""));
  item = Item::None;
  Dirty(SlotRect(options_.buckle, slot));
}

void PracticeModel::ShowPanel(Panel panel, const char* why) {
  if (panel == panel_) return;
  panel_ = panel;
  // A slot's menu goes with the inventory it was opened on; a rock or ground menu stays open.
  if (menu_ && menu_->target == MenuTarget::Slot) CloseMenu("panel");
  Dirty(PanelContentRect(options_.buckle));
  Log(Stamp() + " game panel shown=" + (panel == Panel::Inventory ? "inventory" : "stats") +
      " why=" + why);
}

void PracticeModel::SetIconCover(bool covered) {
  iconCovered_ = covered;
  // Marked both ways, since the strip and the bag under the notice must be painted again when it
  // goes.
  Dirty(IconCoverRect(options_.buckle));
  Log(Stamp() + " game cover " + (covered ? "on" : "off"));
}

}  // namespace orv::practice
