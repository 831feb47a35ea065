/*
 * Blends and scales colours channel by channel and builds rectangles and lines out of single Set
 * calls, so clipping at the picture's edge happens there and the loops need no bounds of their
 * own.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orv::art {
namespace {

// Rounds and clamps before the narrowing cast, which would otherwise wrap 300 to 44.
std::uint8_t Channel(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

Color Mix(Color a, Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {
      Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t),
      Channel(a.b + (b.b - a.b) * t)};
}

Color Shade(Color c, double factor) {
  return {Channel(c.r * factor), Channel(c.g * factor), Channel(c.b * factor)};
}

Canvas::Canvas(int width, int height, Color background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background) {}

void Canvas::FillRect(int left, int top, int width, int height, Color c) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) Set(x, y, c);
}

void Canvas::FrameRect(int left, int top, int width, int height, int thickness, Color c) {
  FillRect(left, top, width, thickness, c);
  FillRect(left, top + height - thickness, width, thickness, c);
  FillRect(left, top, thickness, height, c);
  FillRect(left + width - thickness, top, thickness, height, c);
}

void Canvas::Line(int x0, int y0, int x1, int y1, Color c) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use this one value, taken before either changes error, so a step can move in x
    // and y together. From (0,0) to (3,1) error starts at 2 and the line visits (0,0), (1,0),
    // (2,1), (3,1).
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += stepX;
    if (twice <= dx) error += dx, y0 += stepY;
  }
}

}  // namespace orv::art
