// Points and rectangles of the screen in pixels, and what is done with them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// The point of a (non-empty) rectangle nearest to p: p itself when the rectangle holds it.
constexpr ScreenPoint ClampInto(const PixelRect& r, ScreenPoint p) {
  return {
      std::clamp(p.x, r.left, std::max(r.left, r.right - 1)),
      std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1))};
}

// Where a cursor sent to p ends on these monitors: p on a monitor that holds it, else the
// nearest point of the nearest monitor (as Windows keeps the cursor on its monitors).
inline ScreenPoint OnNearestMonitor(const std::vector<PixelRect>& monitors, ScreenPoint p) {
  ScreenPoint best = p;
  std::int64_t bestDistance = -1;
  for (const PixelRect& monitor : monitors) {
    const ScreenPoint on = ClampInto(monitor, p);
    const std::int64_t dx = on.x - p.x, dy = on.y - p.y;
    const std::int64_t distance = dx * dx + dy * dy;
    if (bestDistance < 0 || distance < bestDistance) {
      best = on;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace orv
