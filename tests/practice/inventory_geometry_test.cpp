// The inventory as the tool finds it from B: slot points, the full-check point and the drop
// option of every slot's menu, for the bag icon at several places on the panel.
#include <gtest/gtest.h>

#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::Lines;
using testing::Player;

// The tool's own table, from a slot point to the drop option of the menu a right click opens.
ScreenPoint DropOptionOffset(int row, int column) {
  // Screen y grows downward, so rows 0 to 4 have Drop 41 px below the click, row 5 only 16 px
  // below, and row 6 above it. Row 6 also depends on the column: column 0 takes {5, -19}, the
  // other three {-43, -28}.
  if (row == 5) return {-23, 16};
  if (row == 6) return column == 0 ? ScreenPoint{5, -19} : ScreenPoint{-43, -28};
  return {-24, 41};
}
// Slots count left to right in rows of four, 43 px apart across and 37 px down, with slot 0 at b +
// (-66, 45). Slot 27 is row 6, column 3, which gives x = 129 - 66 = +63 and y = 222 + 45 = +267.
ScreenPoint ToolSlotPoint(ScreenPoint b, int slot) {
  return {b.x + 43 * (slot % 4) - 66, b.y + 37 * (slot / 4) + 45};
}

// The parameter is the bag icon's place, so each test runs once per place and has to express its
// points relative to it.
class InventoryGeometry : public ::testing::TestWithParam<ScreenPoint> {
 protected:
  // 4 pickaxes and 24 ore fill all 28 slots, so a right click on any slot has an item to open a
  // menu for.
  PracticeModel FullBag() {
    PracticeOptions options;
    options.buckle = GetParam();
    options.pickaxes = 4;
    options.oreAtStart = 24;
    return PracticeModel(options);
  }
};

TEST_P(InventoryGeometry, BuckleIsGoldAndEverySlotPointOpensItsOwnSlot) {
  PracticeModel model = FullBag();
  Player player(model);
  const ScreenPoint b = GetParam();
  EXPECT_EQ(model.PixelAt(b.x, b.y), BuckleColor);
  for (int slot = 0; slot < SlotCount; ++slot) {
    const ScreenPoint p = ToolSlotPoint(b, slot);
    // The times rise with the slot, from 100 to 370 ms. The menus are not dismissed in between, so
    // the index check below is what tells this slot's menu from one left by the slot before.
    player.Click(Button::Right, p, 100 + 10 * slot);
    ASSERT_TRUE(model.OpenMenu().has_value()) << "slot " << slot;
    EXPECT_EQ(model.OpenMenu()->target, MenuTarget::Slot);
    EXPECT_EQ(model.OpenMenu()->index, slot);
  }
  const auto clicks = Lines(model, "game", "slot-click");
  // The size is asserted first because the lines below index the last entry directly.
  ASSERT_EQ(clicks.size(), 28u);
  EXPECT_EQ(clicks[27].Int("slot"), 27);
  EXPECT_EQ(clicks[27].Int("x"), b.x + 63);
  EXPECT_EQ(clicks[27].Int("y"), b.y + 267);
}

TEST_P(InventoryGeometry, FullCheckPointShowsTheEmptyColourExactlyWhileSlot27IsEmpty) {
  PracticeModel model = FullBag();
  Player player(model);
  const ScreenPoint b = GetParam();
  // This is 5 px above slot 27's click point, 262 against 267 below the buckle.
  const ScreenPoint check{b.x + 63, b.y + 262};
  EXPECT_NE(model.PixelAt(check.x, check.y), EmptySlotColor);  // ore in slot 27

  // Drop slot 27 through its menu (bottom row, column 3).
  const ScreenPoint p = ToolSlotPoint(b, 27);
  player.Click(Button::Right, p, 100);
  // Row 6, column 3 uses the offset {-43, -28}, so this click lands at b + (20, 239).
  player.Click(Button::Left, {p.x - 43, p.y - 28}, 200);
  ASSERT_EQ(model.SlotItem(27), Item::None);
  EXPECT_EQ(model.PixelAt(check.x, check.y), EmptySlotColor);
  // Every other slot still holds its item, and none shows the empty colour at the same place.
  for (int slot = 0; slot < 27; ++slot) {
    // Taking 5 px off each slot point repeats the relation between the full-check point and slot
    // 27.
    const ScreenPoint q = ToolSlotPoint(b, slot);
    EXPECT_NE(model.PixelAt(q.x, q.y - 5), EmptySlotColor) << "slot " << slot;
  }
}

TEST_P(InventoryGeometry, EveryDropOptionPointLiesOnDropAndDropsThatSlot) {
  PracticeModel model = FullBag();
  Player player(model);
  const ScreenPoint b = GetParam();
  std::uint64_t t = 100;
  // Each slot takes 300 ms, with the right click at t and the left click at t + 100, so time never
  // runs backwards: slot 0 uses 100 and 200, slot 1 uses 400 and 500.
  for (int slot = 0; slot < SlotCount; ++slot, t += 300) {
    const ScreenPoint p = ToolSlotPoint(b, slot);
    const ScreenPoint offset = DropOptionOffset(slot / 4, slot % 4);
    const ScreenPoint option{p.x + offset.x, p.y + offset.y};
    player.Click(Button::Right, p, t);
    ASSERT_TRUE(model.OpenMenu().has_value()) << "slot " << slot;
    const int under = model.OpenMenu()->OptionAt(option);
    // A negative result means no option lies under the point. The test must stop here, since the
    // cast to size_t below would turn it into a huge index.
    ASSERT_GE(under, 0) << "slot " << slot;
    EXPECT_EQ(model.OpenMenu()->options[static_cast<std::size_t>(under)].label, "Drop")
        << "slot " << slot;
    player.Click(Button::Left, option, t + 100);
    // This also shows that later items do not move up into the gap; if they did, the slot would
    // hold its neighbour's item.
    EXPECT_EQ(model.SlotItem(slot), Item::None) << "slot " << slot;
  }
  const auto drops = Lines(model, "game", "drop");
  ASSERT_EQ(drops.size(), 28u);
  for (int slot = 0; slot < SlotCount; ++slot)
    EXPECT_EQ(drops[static_cast<std::size_t>(slot)].Int("slot"), slot);
  EXPECT_EQ(model.Stats().oreDropped, 24);
  EXPECT_EQ(model.Stats().pickaxesDropped, 4);
}

INSTANTIATE_TEST_SUITE_P(
    BuckleAt, InventoryGeometry,
    ::testing::Values(
        DefaultBuckle, ScreenPoint{864, 170}, ScreenPoint{927, 476}, ScreenPoint{901, 333}));

// The lower rows' menus open differently, so the first rows' offset misses their Drop.
TEST(InventoryMenus, BottomRowsNeedTheirOwnOffsets) {
  // Each case pairs a slot of row 5 or 6 with an offset that belongs to another place. For
  // example, slot 24 is tried with the upper rows' offset and with that of columns 1 to 3 in its
  // own row.
  struct Case {
    int slot;
    ScreenPoint wrongOffset;
  };
  const Case cases[] = {{20, {-24, 41}},  {23, {-24, 41}}, {24, {-24, 41}}, {25, {-24, 41}},
                        {24, {-43, -28}}, {26, {-23, 16}}, {21, {5, -19}}};
  for (const Case& c : cases) {
    PracticeOptions options;
    // Pickaxes in all 28 slots make sure that each case's slot opens a menu.
    options.pickaxes = 28;
    PracticeModel model(options);
    Player player(model);
    const ScreenPoint p = ToolSlotPoint(options.buckle, c.slot);
    player.Click(Button::Right, p, 100);
    ASSERT_TRUE(model.OpenMenu().has_value());
    const int under = model.OpenMenu()->OptionAt({p.x + c.wrongOffset.x, p.y + c.wrongOffset.y});
    // Both hitting no option and hitting a different one count as a miss. The sign test comes
    // first so that a negative index is never used.
    EXPECT_TRUE(
        under < 0 || model.OpenMenu()->options[static_cast<std::size_t>(under)].label != "Drop")
        << "slot " << c.slot << " offset " << c.wrongOffset.x << "," << c.wrongOffset.y;
  }
}

TEST(InventoryMenus, EmptySlotOpensNothingAndCountsAsAMiss) {
  PracticeOptions options;
  options.pickaxes = 2;
  PracticeModel model(options);
  Player player(model);
  // Two pickaxes take slots 0 and 1, so slot 5 (row 1, column 1) is empty.
  player.Click(Button::Right, ToolSlotPoint(options.buckle, 5), 100);
  EXPECT_FALSE(model.OpenMenu().has_value());
  EXPECT_EQ(model.Stats().missedClicks, 1);
  const auto clicks = Lines(model, "game", "slot-click");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].fields.at("item"), "none");
}

TEST(InventoryMenus, DroppingAPickaxeIsCountedAsALoss) {
  PracticeOptions options;
  options.pickaxes = 3;
  options.oreAtStart = 2;
  PracticeModel model(options);
  Player player(model);
  // Pickaxes are placed before ore, so slots 0 to 2 hold pickaxes and slot 1 is one of them.
  const ScreenPoint p = ToolSlotPoint(options.buckle, 1);
  player.Click(Button::Right, p, 100);
  player.Click(Button::Left, {p.x - 24, p.y + 41}, 200);
  EXPECT_EQ(model.Stats().pickaxesDropped, 1);
  EXPECT_EQ(model.Stats().oreDropped, 0);
  const auto drops = Lines(model, "game", "drop");
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].fields.at("item"), "pickaxe");
  EXPECT_EQ(drops[0].Int("loss"), 1);
}

}  // namespace
}  // namespace orv::practice
