// A plain RGB picture in memory, drawn into by the art generator and written out as a bitmap.
#pragma once

#include <cstdint>
#include <vector>

namespace orv::art {

struct Color {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

// Mixes two colours: t = 0 gives a, t = 1 gives b; t is clamped to 0..1.
Color Mix(Color a, Color b, double t);
// Scales a colour's brightness by factor (clamped to 0..255 per channel).
Color Shade(Color c, double factor);

class Canvas {
 public:
  Canvas(int width, int height, Color background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  Color At(int x, int y) const { return pixels_[Index(x, y)]; }
  // Points outside the picture are ignored, so shapes may run over the edge.
  void Set(int x, int y, Color c) {
    if (Contains(x, y)) pixels_[Index(x, y)] = c;
  }

  void FillRect(int left, int top, int width, int height, Color c);
  // A rectangle outline of the given thickness, drawn inside the rectangle.
  void FrameRect(int left, int top, int width, int height, int thickness, Color c);
  // A one-pixel line including both end points.
  void Line(int x0, int y0, int x1, int y1, Color c);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Color> pixels_;
};

}  // namespace orv::art
