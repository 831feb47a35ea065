// The rock search's view of the screen: copies of small tiles of the screen, each made when a
// probe first needs it and used only while it is fresh, so that a probe sees what a read of the
// live screen would have shown a moment earlier, for a fraction of the cost of one screen read
// per probe (on a composited desktop every screen read costs a composition pass).
#pragma once

#include <array>
#include <cstdint>

#include "engine/search_probes.h"
#include "platform/screen_capture.h"
#include "platform/win_types.h"

namespace orv {

// The longest a copied pixel may stand for the screen, by the wall clock.
constexpr std::uint32_t ScreenCopyMaxAgeMs = 50;
// GetTickCount advances in steps of the system timer (about 15.6 ms on Windows), so a copy
// is renewed once the tick count has moved on by this much: its real age stays below the
// maximum whichever step the copy and the probe fell into.
constexpr std::uint32_t TickCountStepMs = 16;
constexpr std::uint32_t ScreenCopyRenewAfterMs = ScreenCopyMaxAgeMs - TickCountStepMs;
static_assert(ScreenCopyRenewAfterMs + TickCountStepMs <= ScreenCopyMaxAgeMs);

// Tiles are squares of the screen's own grid, so a rock point that moves keeps them.
constexpr std::int32_t ScreenCopyTilePx = 64;

// The disk of one search, SearchMaxRadiusPx either side of RockPt and RockPt itself, and the
// most tiles it can touch in a row or a column, wherever it lies on the tile grid.
constexpr std::int32_t SearchDiskAcrossPx = 2 * SearchMaxRadiusPx + 1;
constexpr std::int32_t SearchDiskTilesAcross =
    (SearchDiskAcrossPx - 1 + ScreenCopyTilePx - 1) / ScreenCopyTilePx + 1;
static_assert(SearchDiskAcrossPx == 593 && SearchDiskTilesAcross == 11);

class ScreenCopy {
 public:
  // The pixel at (x, y) of the screen through dc, from a fresh copy of its tile: copied less
  // than ScreenCopyMaxAgeMs ago, through the same context, and since the last yield in which
  // anything of the program ran.
  Colorref Pixel(Hdc dc, std::int32_t x, std::int32_t y);

  // After every yield, with what it dispatched: a tick, the hot key, a click or a repaint of
  // one of the program's windows may have changed the screen, so every tile is copied again.
  void Yielded(int dispatched) {
    if (dispatched != 0) ScreenChanged();
  }
  // The program's own input (a click) changed the screen, or the game window moved.
  void ScreenChanged() { ++generation_; }
  // How many copies of tiles have been made: a change says Pixel read the screen just now.
  std::uint64_t Copies() const { return copies_; }

 private:
  // A tile slot of a small direct-mapped table over the screen's tile grid; the disk of a
  // search spans fewer tiles than a side has slots, so no two of its tiles share a slot.
  static constexpr std::int32_t SlotsPerSide = 32;
  static_assert(SearchDiskTilesAcross <= SlotsPerSide);
  struct Tile {
    ScreenCapture pixels;
    bool copied = false;
    std::int32_t column = 0;
    std::int32_t row = 0;
    Hdc dc = 0;
    std::uint32_t copiedAtMs = 0;
    std::uint64_t generation = 0;
  };

  bool Fresh(const Tile& tile, Hdc dc, std::int32_t column, std::int32_t row) const;

  std::array<Tile, SlotsPerSide * SlotsPerSide> tiles_{};
  std::uint64_t generation_ = 0;
  std::uint64_t copies_ = 0;
};

// One pixel of the screen read the way ScreenCopy reads it (a copy one pixel wide), so that a
// colour sampled with it compares equal to the same pixel in the search at any colour depth.
Colorref CopyOnePixel(Hdc dc, std::int32_t x, std::int32_t y);

}  // namespace orv
