/*
 * Decodes bitmap and icon files from memory into tightly packed RGB or RGBA pixels. Both decoders
 * check the headers and the extent of the pixel data first and then copy pixel by pixel, turning
 * stored blue, green, red into red, green, blue. Unsupported or truncated input gives an empty
 * optional. The read helpers do no bounds checks, so each decoder has to test the size before it
 * reads.
 */
#include "platform/fltk/picture_decoding.h"

#include <cstdlib>

namespace orv::fltk {
namespace {

constexpr std::size_t FileHeaderBytes = 14;
constexpr std::size_t InfoHeaderBytes = 40;
constexpr std::size_t IconDirBytes = 6;
constexpr std::size_t IconEntryBytes = 16;
constexpr std::uint16_t BitmapMagic = 0x4D42;  // "BM"
constexpr std::uint32_t NoCompression = 0;     // BI_RGB
constexpr int PaletteEntries = 256;
constexpr std::size_t PaletteEntryBytes = 4;  // blue, green, red, reserved

// Little-endian, low byte first. The caller must know that both bytes lie within the file.
std::uint32_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
  // The shift binds tighter than the or: bytes 78 56 34 12 give 0x5678 | 0x1234 << 16 =
  // 0x12345678.
  return Read16(b, at) | Read16(b, at + 2) << 16;
}
std::int32_t ReadSigned32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int32_t>(Read32(b, at));
}
// Rows of a bitmap are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel) {
  // Rounds the bits up to whole words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8
  // words, so 32 bytes of which 2 are padding.
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
}

}  // namespace

std::optional<DecodedPicture> DecodeBitmapFile(std::span<const std::uint8_t> file) {
  // Once both headers are known to fit, the fixed offsets below can be read without further
  // checks.
  if (file.size() < FileHeaderBytes + InfoHeaderBytes || Read16(file, 0) != BitmapMagic)
    return std::nullopt;
  const std::size_t pixelsAt = Read32(file, 10);
  const std::size_t info = FileHeaderBytes;
  const int width = ReadSigned32(file, info + 4);
  // The sign carries the row order: positive is stored bottom row first, negative top row first.
  const std::int32_t storedHeight = ReadSigned32(file, info + 8);
  if (Read16(file, info + 14) != 24 || Read32(file, info + 16) != NoCompression || width <= 0 ||
      storedHeight == 0)
    return std::nullopt;
  const bool bottomUp = storedHeight > 0;
  const int height = std::abs(storedHeight);
  const std::size_t rowBytes = RowBytes(width, 24);
  // The copy loop indexes without checks and relies on this test; the last row's padding must be
  // present too.
  if (pixelsAt + rowBytes * static_cast<std::size_t>(height) > file.size()) return std::nullopt;

  DecodedPicture picture{
      width, height, 3, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 3)};
  for (int y = 0; y < height; ++y) {
    // In a bottom-up file of height 3, output row 0 is read from stored row 2.
    const std::size_t row =
        pixelsAt + rowBytes * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const std::size_t from = row + static_cast<std::size_t>(x) * 3;
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                             3;
      picture.pixels[to] = file[from + 2];  // stored blue, green, red
      picture.pixels[to + 1] = file[from + 1];
      picture.pixels[to + 2] = file[from];
    }
  }
  return picture;
}

std::optional<DecodedPicture> DecodeIconImage(std::span<const std::uint8_t> file, int sizePixels) {
  if (file.size() < IconDirBytes || Read16(file, 2) != 1) return std::nullopt;  // type 1: icon
  const std::size_t count = Read16(file, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = IconDirBytes + i * IconEntryBytes;
    // The entry count comes from the file, so each entry is checked before it is read.
    if (entry + IconEntryBytes > file.size()) return std::nullopt;
    // A size byte cannot hold 256, so the format writes it as 0.
    const int width = file[entry] == 0 ? 256 : file[entry];
    const int height = file[entry + 1] == 0 ? 256 : file[entry + 1];
    // The first entry of the wanted size settles the result; later ones are not looked at.
    if (width != sizePixels || height != sizePixels) continue;
    const std::size_t at = Read32(file, entry + 12);
    if (at + InfoHeaderBytes > file.size() || Read16(file, at + 14) != 8) return std::nullopt;
    const std::size_t palette = at + Read32(file, at);  // after the header, whatever its size
    const std::size_t colourRows = palette + PaletteEntries * PaletteEntryBytes;
    const std::size_t colourRowBytes = RowBytes(width, 8);
    // Palette, colour rows and mask rows follow one another: for 32 by 32 that is 1024, 1024 and
    // 32 * 4 = 128 bytes. The height is the directory's, since the image header's counts colour
    // and mask rows together.
    const std::size_t maskRows = colourRows + colourRowBytes * static_cast<std::size_t>(height);
    const std::size_t maskRowBytes = RowBytes(width, 1);
    if (maskRows + maskRowBytes * static_cast<std::size_t>(height) > file.size())
      return std::nullopt;

    DecodedPicture picture{
        width, height, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height) * 4)};
    for (int y = 0; y < height; ++y) {
      const std::size_t stored = static_cast<std::size_t>(height - 1 - y);  // bottom-up rows
      for (int x = 0; x < width; ++x) {
        const std::uint8_t index =
            file[colourRows + colourRowBytes * stored + static_cast<std::size_t>(x)];
        // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 = 5.
        const bool seeThrough =
            (file[maskRows + maskRowBytes * stored + static_cast<std::size_t>(x / 8)] >>
             (7 - x % 8)) &
            1;
        // A one-byte index cannot pass the 256 entries included in the size check.
        const std::size_t colour = palette + index * PaletteEntryBytes;
        const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) *
                               4;
        picture.pixels[to] = file[colour + 2];
        picture.pixels[to + 1] = file[colour + 1];
        picture.pixels[to + 2] = file[colour];
        // Alpha comes from the mask alone; the palette's fourth byte is ignored.
        picture.pixels[to + 3] = seeThrough ? 0 : 255;
      }
    }
    return picture;
  }
  // Reached when no entry has the wanted size, including an empty directory.
  return std::nullopt;
}

}  // namespace orv::fltk
