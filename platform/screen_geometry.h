// Points and rectangles of the screen in pixels, and what is done with them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace orv {

// A point on the screen in pixels, origin top-left of the primary screen, y downwards;
// laid out as the cursor-position query fills it.
struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A rectangle in screen pixels, right and bottom exclusive.
struct PixelRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

constexpr bool IsEmpty(const PixelRect& r) { return r.right <= r.left || r.bottom <= r.top; }

constexpr bool Contains(const PixelRect& r, ScreenPoint p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

constexpr bool Intersects(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The common part; an empty rectangle (never one of negative size) where there is none.
constexpr PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
  const std::int32_t left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  return {
      left, top, std::max(std::min(a.right, b.right), left),
      std::max(std::min(a.bottom, b.bottom), top)};
}

// The smallest rectangle around both.
constexpr PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {
      std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
      std::max(a.bottom, b.bottom)};
}

constexpr PixelRect Offset(const PixelRect& r, std::int32_t dx, std::int32_t dy) {
  return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace orv
