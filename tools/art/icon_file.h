// Writes a Windows .ico file of 256-colour images, each with its transparency (AND) mask.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/art/canvas.h"

namespace orv::art {

constexpr int IconPaletteSize = 256;
constexpr std::uint32_t IconDirBytes = 6;
constexpr std::uint32_t IconDirEntryBytes = 16;

// A square palette image: one palette index per pixel and whether the pixel is see-through.
struct IndexedImage {
  int size = 0;  // width and height in pixels
  std::array<Color, IconPaletteSize> palette{};
  std::vector<std::uint8_t> indices;  // size * size, top row first
  std::vector<bool> transparent;      // size * size, top row first

  explicit IndexedImage(int sizePixels)
      : size(sizePixels),
        indices(static_cast<std::size_t>(sizePixels * sizePixels), 0),
        transparent(static_cast<std::size_t>(sizePixels * sizePixels), true) {}
};

// ICONDIR, one ICONDIRENTRY per image, then each image as BITMAPINFOHEADER (twice the height,
// for colour rows and mask rows), 256 palette entries, 8-bit colour rows and the 1-bit mask,
// both bottom-up. Transparent pixels have mask bit 1 and colour index 0.
std::vector<std::uint8_t> EncodeIcon(const std::vector<IndexedImage>& images);

}  // namespace orv::art
