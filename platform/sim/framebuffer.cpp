/*
 * Keeps a screen as one row-major vector of colours and can write it out as a BMP. The pixel at
 * (x, y) is element y * width_ + x, so on a screen 1024 wide (3, 2) is element 2051. SaveBmp
 * builds the whole file in memory before it opens the path.
 */
#include "platform/sim/framebuffer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace orv::sim {

// Negative sizes become 0, which gives a screen without pixels. The vector is sized from width_
// and height_, so those two must stay declared before it.
Framebuffer::Framebuffer(std::int32_t width, std::int32_t height, Colorref fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

Colorref Framebuffer::At(std::int32_t x, std::int32_t y) const {
  if (!Contains(x, y)) return CLR_INVALID;
  return pixels_
      [static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
       static_cast<std::size_t>(x)];
}

void Framebuffer::Set(std::int32_t x, std::int32_t y, Colorref color) {
  if (!Contains(x, y)) return;
  pixels_
      [static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
       static_cast<std::size_t>(x)] = color;
}

void Framebuffer::Fill(const PixelRect& rect, Colorref color) {
  const std::int32_t left = std::max(rect.left, 0);
  const std::int32_t top = std::max(rect.top, 0);
  const std::int32_t right = std::min(rect.right, width_);
  const std::int32_t bottom = std::min(rect.bottom, height_);
  for (std::int32_t y = top; y < bottom; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
    std::fill(row + left, row + right, color);
  }
}

namespace {

void PutLe16(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
// Low half first, byte by byte, so the file is little-endian whatever the machine: 54 is written
// as 36 00 00 00 in hex.
void PutLe32(std::vector<unsigned char>& out, std::uint32_t value) {
  PutLe16(out, value & 0xFFFF);
  PutLe16(out, value >> 16);
}

constexpr std::uint32_t FileHeaderBytes = 14;
constexpr std::uint32_t InfoHeaderBytes = 40;
constexpr std::uint32_t PixelsPerMetre96Dpi = 3780;

}  // namespace

bool Framebuffer::SaveBmp(const std::string& path) const {
  // Rows of 24-bit pixels, bottom row first, each padded to a multiple of four bytes.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width_) * 3 + 3) & ~3u;
  // A row of 5 pixels needs 15 bytes, and (15 + 3) & ~3 makes that 16, so it ends in one zero
  // byte.
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height_);
  std::vector<unsigned char> file;
  file.reserve(FileHeaderBytes + InfoHeaderBytes + imageBytes);
  file.push_back('B');
  file.push_back('M');
  PutLe32(file, FileHeaderBytes + InfoHeaderBytes + imageBytes);
  PutLe32(file, 0);
  // The pixels start right after the two headers, at byte 14 + 40 = 54, as there is no colour
  // table.
  PutLe32(file, FileHeaderBytes + InfoHeaderBytes);
  PutLe32(file, InfoHeaderBytes);
  PutLe32(file, static_cast<std::uint32_t>(width_));
  // In a BMP a positive height means that the bottom row comes first, which the loop below must
  // match.
  PutLe32(file, static_cast<std::uint32_t>(height_));
  PutLe16(file, 1);   // planes
  PutLe16(file, 24);  // bits per pixel
  PutLe32(file, 0);   // no compression
  PutLe32(file, imageBytes);
  PutLe32(file, PixelsPerMetre96Dpi);
  PutLe32(file, PixelsPerMetre96Dpi);
  PutLe32(file, 0);
  PutLe32(file, 0);
  for (std::int32_t y = height_ - 1; y >= 0; --y) {
    for (std::int32_t x = 0; x < width_; ++x) {
      // A COLORREF has red in its low byte but the file wants blue first, so 0x00332211 is written
      // as 33 22 11.
      const Colorref c = At(x, y);
      file.push_back(static_cast<unsigned char>((c >> 16) & 0xFF));  // blue
      file.push_back(static_cast<unsigned char>((c >> 8) & 0xFF));   // green
      file.push_back(static_cast<unsigned char>(c & 0xFF));          // red
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width_) * 3; pad < rowBytes; ++pad)
      file.push_back(0);
  }
  // The unique_ptr closes the file on return and skips its deleter when fopen gave null.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!out) return false;
  return std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

}  // namespace orv::sim
