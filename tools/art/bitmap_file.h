// Writes a picture as a Windows .bmp file: 24 bits a pixel, uncompressed, rows bottom-up.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/canvas.h"

namespace orv::art {

constexpr std::uint32_t BitmapFileHeaderBytes = 14;
constexpr std::uint32_t BitmapInfoHeaderBytes = 40;
// 96 dots per inch, in pixels per metre.
constexpr std::int32_t ScreenPixelsPerMetre = 3780;

// Bytes of one stored row of a bitmap: whole pixels rounded up to four bytes.
constexpr std::uint32_t BitmapRowBytes(int width, int bitsPerPixel) {
  return ((static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(bitsPerPixel) + 31) /
          32) *
         4;
}

std::vector<std::uint8_t> EncodeBitmap24(const Canvas& picture);

}  // namespace orv::art
