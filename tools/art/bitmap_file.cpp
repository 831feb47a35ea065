#include "tools/art/bitmap_file.h"

#include "tools/art/byte_writer.h"

namespace orv::art {

std::vector<std::uint8_t> EncodeBitmap24(const Canvas& picture) {
  const std::uint32_t rowBytes = BitmapRowBytes(picture.Width(), 24);
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(picture.Height());
  const std::uint32_t pixelOffset = BitmapFileHeaderBytes + BitmapInfoHeaderBytes;

  ByteWriter out;
  // BITMAPFILEHEADER
  out.U8('B');
  out.U8('M');
  out.U32(pixelOffset + pixelBytes);
  out.U16(0);
  out.U16(0);
  out.U32(pixelOffset);
  // BITMAPINFOHEADER: positive height, so the rows run from the bottom up.
  out.U32(BitmapInfoHeaderBytes);
  out.I32(picture.Width());
  out.I32(picture.Height());
  out.U16(1);   // planes
  out.U16(24);  // bits per pixel
  out.U32(0);   // BI_RGB
  out.U32(pixelBytes);
  out.I32(ScreenPixelsPerMetre);
  out.I32(ScreenPixelsPerMetre);
  out.U32(0);  // colours used: none, there is no palette
  out.U32(0);  // important colours: all

  const std::size_t padding = rowBytes - static_cast<std::uint32_t>(picture.Width()) * 3;
  for (int y = picture.Height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Color c = picture.At(x, y);
      out.U8(c.b);
      out.U8(c.g);
      out.U8(c.r);
    }
    out.Zeros(padding);
  }
  return out.Result();
}

}  // namespace orv::art
