// Writes the program's icon as a PNG file for the Linux desktop's menus: the 32 x 32 image of
// app/resources/orveler.ico, as RGBA. Runs on the build machine when packaging.
//   orveler_write_icon_png OUTPUT.png
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fltk/picture_decoding.h"
#include "platform/fltk/resource_files.h"

namespace {

constexpr int IconPixels = 32;
constexpr std::size_t StoredBlockMaxBytes = 65535;
constexpr std::uint32_t AdlerModulus = 65521;

// Works bit by bit without a table. The complement on entry undoes the one on return, so passing
// an earlier result as crc continues it over further bytes; empty data returns crc unchanged.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied only when a 1 is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Most significant byte first, as PNG fields and the zlib checksum need: 32 becomes 00 00 00 20.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// type must point to at least four characters. The length counts data alone, while the CRC covers
// type and data together.
void Chunk(
    std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.insert(png.end(), typed.begin(), typed.end());
  Put32(png, Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks: a small icon needs no more.
std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& raw) {
  // Read as one big-endian number, the two header bytes must be a multiple of 31: 0x7801 is 30721,
  // or 31 * 991.
  std::vector<std::uint8_t> out{0x78, 0x01};
  std::size_t at = 0;
  // The body runs once even for empty input, because the stream needs a final block.
  do {
    const std::size_t size = std::min(StoredBlockMaxBytes, raw.size() - at);
    const bool last = at + size == raw.size();
    out.push_back(last ? 1 : 0);
    // The length and its complement go low byte first, unlike Put32. A 32 x 32 image has 32 * (1 +
    // 128) = 4128 bytes, 0x1020, so these four bytes are 20 10 DF EF.
    out.push_back(static_cast<std::uint8_t>(size));
    out.push_back(static_cast<std::uint8_t>(size >> 8));
    out.push_back(static_cast<std::uint8_t>(~size));
    out.push_back(static_cast<std::uint8_t>(~size >> 8));
    out.insert(
        out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
        raw.begin() + static_cast<std::ptrdiff_t>(at + size));
    at += size;
  } while (at < raw.size());
  std::uint32_t a = 1, b = 0;
  // b adds the a just updated, so the order matters. Reducing at each byte keeps both sums below
  // 65521, so b fits the upper half of the checksum.
  for (std::uint8_t byte : raw) a = (a + byte) % AdlerModulus, b = (b + a) % AdlerModulus;
  Put32(out, (b << 16) | a);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: orveler_write_icon_png OUTPUT.png\n", stderr);
    return 2;
  }
  const auto icon = orv::fltk::DecodeIconImage(orv::fltk::ResourceFile("ORVELER"), IconPixels);
  if (!icon || icon->channels != 4) {
    std::fputs("orveler_write_icon_png: the icon has no 32 x 32 image\n", stderr);
    return 1;
  }
  std::vector<std::uint8_t> raw;  // each row: filter type 0, then the RGBA pixels
  const std::size_t rowBytes = static_cast<std::size_t>(icon->width) * 4;
  for (int y = 0; y < icon->height; ++y) {
    raw.push_back(0);
    const auto row =
        icon->pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(icon->width));
  Put32(header, static_cast<std::uint32_t>(icon->height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", ZlibStored(raw));
  Chunk(png, "IEND", {});
  std::FILE* file = std::fopen(argv[1], "wb");
  // Closing is checked too, since buffered bytes may fail to reach the disk only then.
  if (file == nullptr || std::fwrite(png.data(), 1, png.size(), file) != png.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "orveler_write_icon_png: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
