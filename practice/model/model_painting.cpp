// How the practice mine paints its screen: only what is dirty, layer by layer, clipped.
#include <algorithm>
#include <numeric>

#include "practice/model/practice_model.h"

namespace orv::practice {
namespace {

constexpr std::size_t MaxDirtyRects = 64;  // past this the dirty rectangles are merged into one
constexpr PixelRect WholeScreen{0, 0, ScreenWidthPx, ScreenHeightPx};

}  // namespace

// Marks an area for PaintDirty, which paints it later from the state at that time. Clipping to the
// screen keeps later writes inside pixels_. When 64 rectangles are waiting, the next one is joined
// with them into a single bounding box, which costs extra painting but loses no area.
void PracticeModel::Dirty(const PixelRect& rect) {
  const PixelRect r = Intersection(rect, WholeScreen);
  if (IsEmpty(r)) return;
  if (dirty_.size() >= MaxDirtyRects) {
    dirty_.front() = std::accumulate(dirty_.begin(), dirty_.end(), r, Union);
    dirty_.resize(1);
    return;
  }
  dirty_.push_back(r);
}

void PracticeModel::PaintDirty() {
  if (dirty_.empty()) return;
  std::vector<PixelRect> rects;
  // The waiting list is emptied first; each rectangle then moves on to changedSinceTaken_ for
  // TakeChangedRects.
  rects.swap(dirty_);
  for (const PixelRect& r : rects) {
    Paint(r);
    changedSinceTaken_.push_back(r);
  }
  // Without this the list would grow for as long as pixels are read and no one takes the changes.
  if (changedSinceTaken_.size() > MaxDirtyRects) {
    const PixelRect all = std::accumulate(
        changedSinceTaken_.begin(), changedSinceTaken_.end(), changedSinceTaken_.front(), Union);
    changedSinceTaken_.assign(1, all);
  }
}

// Reading a pixel first paints what is waiting, so this is not const. Pixels lie row by row: (10,
// 2) is at 2 * 1024 + 10 = 2058.
Colorref PracticeModel::PixelAt(std::int32_t x, std::int32_t y) {
  if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return CLR_INVALID;
  PaintDirty();
  return pixels_[static_cast<std::size_t>(y) * ScreenWidthPx + static_cast<std::size_t>(x)];
}

std::vector<PixelRect> PracticeModel::TakeChangedRects() {
  PaintDirty();
  std::vector<PixelRect> taken;
  taken.swap(changedSinceTaken_);
  return taken;
}

// The reference is to the model's own buffer, so later painting shows through it.
const std::vector<Colorref>& PracticeModel::Pixels() {
  PaintDirty();
  return pixels_;
}

void PracticeModel::FillClipped(const PixelRect& rect, const PixelRect& clip, Colorref color) {
  const PixelRect r = Intersection(rect, clip);
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x) Put(x, y, color);
}

void PracticeModel::Paint(const PixelRect& clip) {
  if (Intersects(clip, GameView)) PaintView(Intersection(clip, GameView));
  if (Intersects(clip, SidePanel)) PaintPanel(Intersection(clip, SidePanel));
  // Last, to lie on top, and with the uncut clip, since a menu may reach across the edge between
  // view and panel.
  if (menu_ && Intersects(clip, menu_->box)) PaintMenu(*menu_, clip);
}

void PracticeModel::PaintView(const PixelRect& clip) {
  // Each 3 by 2 px block takes one of four colours from its screen position alone, so a partial
  // repaint joins its surroundings without a seam.
  for (std::int32_t y = clip.top; y < clip.bottom; ++y)
    for (std::int32_t x = clip.left; x < clip.right; ++x)
      Put(x, y,
          GroundColors
              [PixelHash(static_cast<std::uint32_t>(x / 3), static_cast<std::uint32_t>(y / 2), 5) %
               4]);

  std::vector<std::size_t> order(rocks_.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Rocks lower on the screen are painted later and cover those above. Only indices are sorted,
  // since menus hold a rock's index in rocks_; the stable sort keeps ties in the same order at
  // each repaint.
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return rocks_[a].center.y < rocks_[b].center.y;
  });
  for (const std::size_t i : order) {
    const RockState& rock = rocks_[i];
    const PixelRect r = Intersection(Intersection(RockBounds(rock), clip), GameView);
    for (std::int32_t y = r.top; y < r.bottom; ++y)
      for (std::int32_t x = r.left; x < r.right; ++x) {
        Colorref color;
        // False leaves the ground showing, and color is then not read.
        if (RockPixel(rock, x - rock.center.x, y - rock.center.y, &color)) Put(x, y, color);
      }
  }

  const ScreenPoint p = options_.player;
  // The body covers rows p.y - 3 to p.y + 19 and the head p.y - 12 to p.y - 4, so they meet
  // without a gap.
  FillClipped(Around({p.x, p.y + 8}, 5, 11), clip, PlayerBodyColor);
  FillClipped(Around({p.x, p.y - 8}, 4, 4), clip, PlayerHeadColor);
  if (mining_) FillClipped(Around({p.x + 9, p.y - 20}, 2, 2), clip, PlayerMiningColor);
}

void PracticeModel::PaintPanel(const PixelRect& clip) {
  const ScreenPoint b = options_.buckle;
  // Painted back to front, so the notice at the end hides the strip and the bag beneath it.
  FillClipped(SidePanel, clip, PanelColor);
  FillClipped(TabStripRect(b), clip, TabStripColor);
  PaintStatsIcon(b, clip);
  PaintBagIcon(b, clip);
  if (panel_ == Panel::Inventory) {
    for (int slot = 0; slot < SlotCount; ++slot) PaintSlot(b, slot, clip);
  } else {
    PaintStatsPanel(PanelContentRect(b), clip);
  }
  if (iconCovered_) {
    const PixelRect cover = IconCoverRect(b);
    FillClipped(cover, clip, CoverBorderColor);
    FillClipped(
        {cover.left + 1, cover.top + 1, cover.right - 1, cover.bottom - 1}, clip, CoverColor);
  }
}

// The stats icon: three little bars.
void PracticeModel::PaintStatsIcon(ScreenPoint buckle, const PixelRect& clip) {
  const PixelRect stats = StatsIconRect(buckle);
  FillClipped(stats, clip, TabIconColor);
  // The bars are 3, 8 and 13 px tall and stand on the same bottom line.
  for (int i = 0; i < 3; ++i)
    FillClipped(
        {stats.left + 4 + 6 * i, stats.bottom - 6 - 5 * i, stats.left + 8 + 6 * i,
         stats.bottom - 3},
        clip, StatsBarColor);
}

// The bag: a rounded body with an outline, a flap, and the gold buckle at B.
void PracticeModel::PaintBagIcon(ScreenPoint b, const PixelRect& clip) {
  const PixelRect r = Intersection(BagIconRect(b), clip);
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x) {
      // An ellipse centred 3 px below B; d is 1 at its rim, and the ring above 0.72 becomes the
      // outline. The neck is 9 px wide, with its two outer columns outlined.
      const double dx = (x - b.x) / 13.0, dy = (y - (b.y + 3)) / 11.5;
      const double d = dx * dx + dy * dy;
      const bool neck = y < b.y - 8 && x >= b.x - 4 && x <= b.x + 4;
      if (d <= 1.0 || neck)
        Put(x, y,
            d > 0.72 || (neck && (x == b.x - 4 || x == b.x + 4)) ? BagOutlineColor : BagColor);
    }
  FillClipped({b.x - 11, b.y - 3, b.x + 12, b.y - 2}, clip, BagOutlineColor);  // the flap's edge
  FillClipped(BuckleRect(b), clip, BuckleColor);
}

// One inventory slot: its box, and the pickaxe or the ore it holds.
void PracticeModel::PaintSlot(ScreenPoint b, int slot, const PixelRect& clip) {
  const PixelRect box = SlotRect(b, slot);
  // PaintPanel asks for each slot even when the clip is small, so slots outside it end here.
  if (!Intersects(box, clip)) return;
  FillClipped(box, clip, SlotBorderColor);
  FillClipped({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, clip, EmptySlotColor);
  const ScreenPoint s = SlotPoint(b, slot);
  const Item item = slots_[static_cast<std::size_t>(slot)];
  // Either picture covers the point 5 px above the slot's: the pickaxe by its head, rows s.y - 10
  // to s.y - 3, the ore by its ellipse.
  if (item == Item::Pickaxe) {
    FillClipped({s.x - 13, s.y - 10, s.x + 14, s.y - 2}, clip, PickaxeHeadColor);
    FillClipped({s.x - 2, s.y - 2, s.x + 3, s.y + 13}, clip, PickaxeHandleColor);
  } else if (item == Item::Ore) {
    const PixelRect ore = Intersection(ItemRect(b, slot), clip);
    for (std::int32_t y = ore.top; y < ore.bottom; ++y)
      for (std::int32_t x = ore.left; x < ore.right; ++x) {
        const double dx = (x - s.x) / 12.5, dy = (y - (s.y - 2)) / 10.0;
        if (dx * dx + dy * dy > 1.0) continue;
        // Speckles about one pixel in five, by position, so a repaint gives the same picture; the
        // sum dx + dy darkens the lower right.
        const bool shade =
            (PixelHash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 9) % 100) < 20;
        Put(x, y, shade || dx + dy > 0.9 ? OreItemShadowColor : OreItemColor);
      }
  }
}

// The stats panel: twelve bars of made-up levels.
void PracticeModel::PaintStatsPanel(const PixelRect& content, const PixelRect& clip) {
  FillClipped(content, clip, StatsPanelColor);
  for (int i = 0; i < 12; ++i) {
    const std::int32_t top = content.top + 12 + 21 * i;
    // Gives 30 to 149 px, which stays within the 161 px track behind it.
    const std::int32_t fill =
        30 + static_cast<std::int32_t>(PixelHash(static_cast<std::uint32_t>(i), 3) % 120);
    FillClipped({content.left + 16, top, content.right - 16, top + 12}, clip, StatsBarBackColor);
    FillClipped({content.left + 16, top, content.left + 16 + fill, top + 12}, clip, StatsBarColor);
  }
}

void PracticeModel::PaintMenu(const Menu& menu, const PixelRect& clip) {
  const PixelRect& box = menu.box;
  FillClipped(box, clip, MenuBorderColor);
  FillClipped({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, clip, MenuColor);
  FillClipped(
      {box.left + 1, box.top + 1, box.right - 1, box.top + MenuHeaderPx - 1}, clip,
      MenuHeaderColor);

  // The words are the front end's (Menu::Labels); the model paints the solid row under each label.
  for (int i = 0; i < static_cast<int>(menu.options.size()); ++i) {
    // In a box with top 100 the first solid row is 100 + 20 + 11 = 131 and the next 146; cutting
    // to the box stops a long label at the menu's edge.
    const std::int32_t y = menu.TextSolidRow(i);
    FillClipped(
        Intersection({menu.TextLeft(), y, menu.TextRight(i), y + 1}, box), clip,
        menu.options[static_cast<std::size_t>(i)].textColor);
  }
}

}  // namespace orv::practice
