#include "engine/screen_copy.h"

#include "platform/windows_api.h"

namespace orv {
namespace {

// Floor division, so that the tiles left of and above the screen's origin line up too.
constexpr std::int32_t TileIndex(std::int32_t coordinate) {
  return coordinate >= 0 ? coordinate / ScreenCopyTilePx
                         : -((-coordinate + ScreenCopyTilePx - 1) / ScreenCopyTilePx);
}
constexpr std::int32_t Tile = ScreenCopyTilePx;
static_assert(
    TileIndex(0) == 0 && TileIndex(Tile - 1) == 0 && TileIndex(Tile) == 1 && TileIndex(-1) == -1 &&
    TileIndex(-Tile) == -1 && TileIndex(-Tile - 1) == -2);

constexpr std::int32_t Slot(std::int32_t index, std::int32_t slots) {
  return ((index % slots) + slots) % slots;
}

}  // namespace

bool ScreenCopy::Fresh(const Tile& tile, Hdc dc, std::int32_t column, std::int32_t row) const {
  if (!tile.copied || tile.column != column || tile.row != row || tile.dc != dc ||
      tile.generation != generation_)
    return false;
  return GetTickCount() - tile.copiedAtMs < ScreenCopyRenewAfterMs;
}

Colorref ScreenCopy::Pixel(Hdc dc, std::int32_t x, std::int32_t y) {
  const std::int32_t column = TileIndex(x);
  const std::int32_t row = TileIndex(y);
  Tile& tile = tiles_[static_cast<std::size_t>(
      Slot(row, SlotsPerSide) * SlotsPerSide + Slot(column, SlotsPerSide))];
  if (!Fresh(tile, dc, column, row)) {
    // Stamped before the copy: the pixels are at least as new as the stamp.
    tile.copiedAtMs = GetTickCount();
    const std::int32_t left = column * ScreenCopyTilePx;
    const std::int32_t top = row * ScreenCopyTilePx;
    CaptureScreen(
        dc, PixelRect{left, top, left + ScreenCopyTilePx, top + ScreenCopyTilePx}, tile.pixels);
    tile.copied = true;
    ++copies_;
    tile.column = column;
    tile.row = row;
    tile.dc = dc;
    tile.generation = generation_;
  }
  return tile.pixels.At(x, y);
}

Colorref CopyOnePixel(Hdc dc, std::int32_t x, std::int32_t y) {
  ScreenCapture pixel;
  CaptureScreen(dc, PixelRect{x, y, x + 1, y + 1}, pixel);
  return pixel.At(x, y);
}

}  // namespace orv
