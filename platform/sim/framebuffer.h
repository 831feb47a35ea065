// The simulated screen: a framebuffer of COLORREF values that GetPixel and captures read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace orv::sim {

class Framebuffer {
 public:
  Framebuffer(std::int32_t width = 1024, std::int32_t height = 768, Colorref fill = Rgb(0, 0, 0));

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  bool Contains(std::int32_t x, std::int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  Colorref At(std::int32_t x, std::int32_t y) const;         // CLR_INVALID off the screen
  void Set(std::int32_t x, std::int32_t y, Colorref color);  // ignored off the screen
  void Fill(const PixelRect& rect, Colorref color);          // clipped to the screen
  const std::vector<Colorref>& Pixels() const { return pixels_; }

  // Writes a 24-bit BMP of the screen, for looking at a failing test's screen.
  bool SaveBmp(const std::string& path) const;

 private:
  std::int32_t width_;
  std::int32_t height_;
  std::vector<Colorref> pixels_;
};

}  // namespace orv::sim
