// What a right click in the game view shows: the cyan first option of an ore rock's menu at the
// tool's probe point, pushed right near the view's left edge, and no cyan anywhere else; and the
// labels a front end writes on the menu, which keep off the row the tool scans.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice_player.h"

namespace orv::practice {
namespace {

using testing::CountColor;
using testing::FindColor;
using testing::Player;

constexpr Colorref Cyan = 0x00FFFF00;
constexpr ScreenPoint ProbeOffset{-15, 27};
constexpr int ScanReachPx = 50;

PracticeOptions OneRock(RockKind kind, double distancePx, double angleDeg) {
  PracticeOptions options;
  options.rocks = {{kind, distancePx, angleDeg}};
  return options;
}
PixelRect Bounds(const RockState& rock) {
  return Around(rock.center, rock.radiusPx + 3, rock.radiusPx + 1);
}

// The cyan pixels of the row the tool scans, from 50 px left to 50 px right of the probe.
std::vector<std::int32_t> CyanInScan(PracticeModel& model, ScreenPoint click) {
  std::vector<std::int32_t> xs;
  const ScreenPoint probe{click.x + ProbeOffset.x, click.y + ProbeOffset.y};
  for (std::int32_t x = probe.x - ScanReachPx; x <= probe.x + ScanReachPx; ++x)
    if (model.PixelAt(x, probe.y) == Cyan) xs.push_back(x);
  return xs;
}

TEST(RockMenu, OreRockShowsCyanAtTheProbePointOfEveryOrePixel) {
  PracticeModel model(OneRock(RockKind::Ore, 150, 30));
  Player player(model);
  const PixelRect bounds = Bounds(model.Rocks()[0]);
  int tried = 0;
  for (std::int32_t y = bounds.top; y < bounds.bottom; y += 3)
    for (std::int32_t x = bounds.left; x < bounds.right; x += 3) {
      if (model.PixelAt(x, y) != OreRockColor) continue;
      player.Click(Button::Right, {x, y}, 100 + 10 * static_cast<std::uint64_t>(tried++));
      ASSERT_TRUE(model.OpenMenu().has_value());
      EXPECT_EQ(model.PixelAt(x + ProbeOffset.x, y + ProbeOffset.y), Cyan) << x << "," << y;
      EXPECT_EQ(model.OpenMenu()->options[0].action, OptionAction::Mine);
      player.MoveTo(
          {700, 700}, 105 + 10 * static_cast<std::uint64_t>(tried));  // away: the menu closes
    }
  EXPECT_GT(tried, 10);
  EXPECT_EQ(model.Stats().menusOpened, tried);
}

TEST(RockMenu, NearTheLeftEdgeTheMenuIsPushedRightButStaysWithinTheScan) {
  PracticeModel model(OneRock(RockKind::Ore, 372, 180));  // centre at x = 12
  Player player(model);
  const ScreenPoint hit = FindColor(model, {0, 0, 8, 768}, OreRockColor);
  ASSERT_GE(hit.x, 0);
  player.Click(Button::Right, hit, 100);
  EXPECT_NE(model.PixelAt(hit.x + ProbeOffset.x, hit.y + ProbeOffset.y), Cyan);
  const auto cyan = CyanInScan(model, hit);
  ASSERT_FALSE(cyan.empty());
  EXPECT_GT(cyan.front(), hit.x + ProbeOffset.x);  // pushed right of the probe
}

TEST(RockMenu, LabelsNameTheOptionsAndLeaveTheScannedRowToTheModel) {
  PracticeModel model(OneRock(RockKind::Ore, 150, 30));
  Player player(model);
  const ScreenPoint hit = FindColor(model, Bounds(model.Rocks()[0]), OreRockColor);
  ASSERT_GE(hit.x, 0);
  player.Click(Button::Right, hit, 100);
  ASSERT_TRUE(model.OpenMenu().has_value());
  const Menu& menu = *model.OpenMenu();
  const std::vector<MenuLabel> labels = menu.Labels();
  std::vector<std::string> texts;
  for (const MenuLabel& label : labels) texts.push_back(label.text);
  EXPECT_EQ(
      texts,
      (std::vector<std::string>{"Choose Option", "Mine ore rock", "Examine rock", "Cancel"}));

  const ScreenPoint probe{hit.x + ProbeOffset.x, hit.y + ProbeOffset.y};
  const MenuLabel& mine = labels[1];
  EXPECT_EQ(mine.color, Cyan);
  EXPECT_EQ(mine.solidRow, probe.y);        // the words never touch the row the tool scans
  EXPECT_TRUE(Contains(mine.band, probe));  // and the tool's click lands on this label's option
  EXPECT_FALSE(labels[0].solidRow.has_value());

  const PixelRect inside{
      menu.box.left + 1, menu.box.top + 1, menu.box.right - 1, menu.box.bottom - 1};
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const MenuLabel& label = labels[i];
    EXPECT_EQ(Intersection(label.band, inside), label.band) << label.text;  // the border stays
    EXPECT_TRUE(Contains(label.band, label.baselineStart)) << label.text;
    if (label.solidRow) {
      EXPECT_EQ(*label.solidRow, label.baselineStart.y) << label.text;  // the words stand on it
      EXPECT_EQ(model.PixelAt(label.baselineStart.x, *label.solidRow), label.color) << label.text;
    }
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(Intersects(label.band, labels[j].band)) << label.text;
  }
}

TEST(RockMenu, OtherRocksAndTheGroundShowNoCyanInTheScan) {
  PracticeOptions options;
  options.rocks = {{RockKind::Grey, 150, 0}, {RockKind::Dark, 150, 180}};
  PracticeModel model(options);
  Player player(model);
  const ScreenPoint grey = FindColor(model, Bounds(model.Rocks()[0]), GreyRockColor);
  const ScreenPoint dark = FindColor(model, Bounds(model.Rocks()[1]), DarkRockColor);
  const ScreenPoint clicks[] = {grey, dark, {300, 200}, {5, 700}};
  std::uint64_t t = 100;
  for (const ScreenPoint& p : clicks) {
    ASSERT_GE(p.x, 0);
    player.Click(Button::Right, p, t += 100);
    ASSERT_TRUE(model.OpenMenu().has_value());
    EXPECT_TRUE(CyanInScan(model, p).empty()) << p.x << "," << p.y;
  }
}

TEST(RockMenu, MenuStaysWhileTheCursorIsNearAndClosesWhenItLeavesOrOnAClick) {
  PracticeModel model(OneRock(RockKind::Ore, 150, 0));
  Player player(model);
  const ScreenPoint hit = FindColor(model, Bounds(model.Rocks()[0]), OreRockColor);
  player.Click(Button::Right, hit, 100);
  const PixelRect box = model.OpenMenu()->box;
  player.MoveTo(
      {hit.x + ProbeOffset.x, hit.y + ProbeOffset.y}, 300);  // the tool's move onto the option
  player.MoveTo({box.left - MenuMarginPx + 1, box.top}, 310);
  EXPECT_TRUE(model.OpenMenu().has_value());
  player.MoveTo({box.right + MenuMarginPx + 5, box.top}, 320);
  EXPECT_FALSE(model.OpenMenu().has_value());
  EXPECT_EQ(CountColor(model, box, Cyan), 0);  // painted away

  player.Click(Button::Right, hit, 400);
  player.Click(Button::Left, {10, 10}, 500);  // outside: closes it and does nothing else
  EXPECT_FALSE(model.OpenMenu().has_value());
  EXPECT_FALSE(model.Mining());
}

}  // namespace
}  // namespace orv::practice
