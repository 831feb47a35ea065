/*
 * Lays out a directory of fixed-size entries first and the image data after it, in the same order.
 * EncodeIcon writes entries from sizes computed ahead by ImageBytes, then lets WriteImage append
 * the data. The two must agree to the byte, since each entry's offset rests on the sizes of the
 * images before it.
 */
#include "tools/art/icon_file.h"

#include "tools/art/bitmap_file.h"
#include "tools/art/byte_writer.h"

namespace orv::art {
namespace {

constexpr std::uint16_t IconResourceType = 1;

// A 32-pixel image takes 40 + 1024 + (32 + 4) * 32 = 2216 bytes; a 16-pixel one takes 1384.
std::uint32_t ImageBytes(const IndexedImage& image) {
  return BitmapInfoHeaderBytes + IconPaletteSize * 4 +
         (BitmapRowBytes(image.size, 8) + BitmapRowBytes(image.size, 1)) *
             static_cast<std::uint32_t>(image.size);
}

void WriteImage(ByteWriter& out, const IndexedImage& image) {
  const int n = image.size;
  out.U32(BitmapInfoHeaderBytes);
  out.I32(n);
  out.I32(2 * n);  // colour rows and mask rows together
  out.U16(1);
  out.U16(8);
  out.U32(0);  // BI_RGB
  out.U32((BitmapRowBytes(n, 8) + BitmapRowBytes(n, 1)) * static_cast<std::uint32_t>(n));
  out.I32(0);
  out.I32(0);
  out.U32(0);  // colours used: the full 256
  out.U32(0);
  for (const Color& c : image.palette) {
    out.U8(c.b);
    out.U8(c.g);
    out.U8(c.r);
    out.U8(0);
  }
  const auto at = [n](int x, int y) { return static_cast<std::size_t>(y * n + x); };
  for (int y = n - 1; y >= 0; --y) {
    // Windows XORs the colour onto the masked screen, so a see-through pixel leaves the background
    // unchanged only while palette entry 0 is black.
    for (int x = 0; x < n; ++x) out.U8(image.transparent[at(x, y)] ? 0 : image.indices[at(x, y)]);
    out.Zeros(BitmapRowBytes(n, 8) - static_cast<std::uint32_t>(n));
  }
  for (int y = n - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < n; x += 8, ++written) {
      std::uint8_t bits = 0;
      // The leftmost pixel goes into the highest bit: x = 3 sets 0x10. The second condition keeps
      // a width that is no multiple of 8 from reading past the row.
      for (int bit = 0; bit < 8 && x + bit < n; ++bit)
        if (image.transparent[at(x + bit, y)])
          bits = static_cast<std::uint8_t>(bits | (0x80 >> bit));
      out.U8(bits);
    }
    out.Zeros(BitmapRowBytes(n, 1) - written);
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeIcon(const std::vector<IndexedImage>& images) {
  ByteWriter out;
  out.U16(0);
  out.U16(IconResourceType);
  out.U16(static_cast<std::uint16_t>(images.size()));
  // Offsets count from the start of the file. With two images the first begins at 6 + 2 * 16 = 38,
  // and a 32-pixel one puts the second at 2254.
  std::uint32_t offset =
      IconDirBytes + IconDirEntryBytes * static_cast<std::uint32_t>(images.size());
  for (const IndexedImage& image : images) {
    out.U8(static_cast<std::uint8_t>(image.size));  // width
    out.U8(static_cast<std::uint8_t>(image.size));  // height
    out.U8(0);                                      // colour count: 0 stands for 256
    out.U8(0);
    out.U16(1);  // planes
    out.U16(8);  // bits per pixel
    out.U32(ImageBytes(image));
    out.U32(offset);
    offset += ImageBytes(image);
  }
  for (const IndexedImage& image : images) WriteImage(out, image);
  return out.Result();
}

}  // namespace orv::art
