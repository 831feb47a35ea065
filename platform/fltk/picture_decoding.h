// Reading the Windows picture files the program carries: an uncompressed 24-bit bitmap, and the
// 256-colour images of an icon with their see-through masks. Rows come out top row first.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/picture_scaling.h"

namespace orv::fltk {

using orv::PixelPicture;

// channels 3: RGB, 4: RGBA; width * height * channels bytes. The scaler's picture, so that a
// decoded one scales as it is.
using DecodedPicture = PixelPicture;

// A BITMAPFILEHEADER + BITMAPINFOHEADER file of 24 bits per pixel, BI_RGB, either row order.
std::optional<DecodedPicture> DecodeBitmapFile(std::span<const std::uint8_t> file);

// The image of an .ico file that is sizePixels square, 8 bits per pixel with its AND mask, as
// RGBA (alpha 0 where the mask says see-through).
std::optional<DecodedPicture> DecodeIconImage(std::span<const std::uint8_t> file, int sizePixels);

}  // namespace orv::fltk
