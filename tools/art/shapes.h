// Shapes as pixel masks: which pixels of a picture a polygon, an ellipse or any region covers
// (decided at each pixel's centre), and their outlines. Only + - * / and sqrt are used, so the
// same shape gives the same pixels on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace orv::art {

struct Vec2 {
  double x = 0;
  double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
double Dot(Vec2 a, Vec2 b);
double Length(Vec2 v);
Vec2 Normalized(Vec2 v);
// The vector turned a quarter turn clockwise on the screen (y grows downwards).
inline Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

class Mask {
 public:
  Mask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // False outside the picture.
  bool Has(int x, int y) const;
  void Set(int x, int y, bool on = true);

  // Calls visit(x, y) for every covered pixel, row by row.
  void ForEach(const std::function<void(int, int)>& visit) const;

  Mask& operator|=(const Mask& other);
  Mask& operator-=(const Mask& other);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> bits_;
};

// The pixels whose centre satisfies inside(centre).
Mask Region(int width, int height, const std::function<bool(Vec2)>& inside);
// The pixels whose centre lies inside the polygon (even-odd rule).
Mask Polygon(int width, int height, std::span<const Vec2> corners);
Mask Ellipse(int width, int height, Vec2 centre, double radiusX, double radiusY);

// The mask grown by one pixel in all eight directions.
Mask Grown(const Mask& mask);
// The one-pixel ring just outside the mask.
Mask OuterEdge(const Mask& mask);
// The mask's own pixels that touch a pixel outside it (four directions).
Mask InnerEdge(const Mask& mask);

// Rounds a closed outline by corner cutting (Chaikin), rounds times.
std::vector<Vec2> Rounded(std::span<const Vec2> corners, int rounds);

}  // namespace orv::art
