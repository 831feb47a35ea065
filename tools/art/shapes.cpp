/*
 * Turns geometric tests into pixel masks and derives outlines from them. Polygon and Ellipse hand
 * a point test to Region, which asks it once per pixel centre. Grown, OuterEdge and InnerEdge then
 * work on the finished mask through Has, whose false answer outside the picture spares them bounds
 * checks.
 */
#include "tools/art/shapes.h"

#include <cmath>

namespace orv::art {

double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double Length(Vec2 v) { return std::sqrt(Dot(v, v)); }
// A zero vector has no direction and would divide by zero here.
Vec2 Normalized(Vec2 v) { return v * (1.0 / Length(v)); }

Mask::Mask(int width, int height)
    : width_(width),
      height_(height),
      bits_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

bool Mask::Has(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return bits_
             [static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
              static_cast<std::size_t>(x)] != 0;
}

void Mask::Set(int x, int y, bool on) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  bits_
      [static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
       static_cast<std::size_t>(x)] = on ? 1 : 0;
}

void Mask::ForEach(const std::function<void(int, int)>& visit) const {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (Has(x, y)) visit(x, y);
}

// Both masks must have the same width and height, since bytes are paired by position alone. The
// same holds for operator-=.
Mask& Mask::operator|=(const Mask& other) {
  for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] = bits_[i] | other.bits_[i];
  return *this;
}

Mask& Mask::operator-=(const Mask& other) {
  // The XOR inverts the other mask's byte, which works because Set stores only 0 or 1.
  for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] = bits_[i] & (other.bits_[i] ^ 1);
  return *this;
}

Mask Region(int width, int height, const std::function<bool(Vec2)>& inside) {
  Mask mask(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (inside({x + 0.5, y + 0.5})) mask.Set(x, y);
  return mask;
}

Mask Polygon(int width, int height, std::span<const Vec2> corners) {
  return Region(width, height, [corners](Vec2 p) {
    bool inside = false;
    // Starting j at the last corner closes the outline.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Vec2 a = corners[i];
      const Vec2 b = corners[j];
      // An edge counts when its ends lie on different sides of the pixel's row, which also rules
      // out level edges and so a zero divisor. For the edge (0,0) to (4,4) and the point (1.5,
      // 2.5), the crossing is at x = 2.5, to the right, so inside flips.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
    return inside;
  });
}

Mask Ellipse(int width, int height, Vec2 centre, double radiusX, double radiusY) {
  return Region(width, height, [=](Vec2 p) {
    const double dx = (p.x - centre.x) / radiusX;
    const double dy = (p.y - centre.y) / radiusY;
    return dx * dx + dy * dy <= 1.0;
  });
}

Mask Grown(const Mask& mask) {
  // Reads the old mask and writes a new one; growing in place would let added pixels spread
  // further.
  Mask grown(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x)
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (mask.Has(x + dx, y + dy)) grown.Set(x, y);
  return grown;
}

Mask OuterEdge(const Mask& mask) {
  Mask edge = Grown(mask);
  edge -= mask;
  return edge;
}

Mask InnerEdge(const Mask& mask) {
  Mask edge(mask.Width(), mask.Height());
  mask.ForEach([&](int x, int y) {
    // A covered pixel on the picture's border counts as edge too.
    if (!mask.Has(x - 1, y) || !mask.Has(x + 1, y) || !mask.Has(x, y - 1) || !mask.Has(x, y + 1))
      edge.Set(x, y);
  });
  return edge;
}

std::vector<Vec2> Rounded(std::span<const Vec2> corners, int rounds) {
  std::vector<Vec2> outline(corners.begin(), corners.end());
  for (int round = 0; round < rounds; ++round) {
    std::vector<Vec2> cut;
    cut.reserve(outline.size() * 2);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last corner to the first. A side from (0,0) to (8,0) yields (2,0) and
      // (6,0), so the point count doubles with each round.
      const Vec2 a = outline[i];
      const Vec2 b = outline[(i + 1) % outline.size()];
      cut.push_back(a * 0.75 + b * 0.25);
      cut.push_back(a * 0.25 + b * 0.75);
    }
    outline = std::move(cut);
  }
  return outline;
}

}  // namespace orv::art
