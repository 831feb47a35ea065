/*
 * Hashes lattice points to repeatable values and blends four neighbouring ones into smooth noise.
 */
#include "tools/art/noise.h"

#include <cmath>

namespace orv::art {

double HashNoise(int x, int y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h ^ (h >> 13)) * 0xC2B2AE35u;
  h ^= static_cast<std::uint32_t>(y) * 0x27D4EB2Fu;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h ^= h >> 16;
  // Dividing the low 16 bits by 65535 makes both 0 and 1 reachable; the shift above folds the high
  // half into them.
  return static_cast<double>(h & 0xFFFFu) / 65535.0;
}

double SmoothNoise(double x, double y, double cellSize, std::uint32_t seed) {
  const double gx = x / cellSize;
  const double gy = y / cellSize;
  // Floor, unlike a cast, keeps cells even below zero: -0.5 belongs to cell -1. For x = 12 and
  // cells of 9, the cell is 1, the fraction 0.333 and the weight tx 0.259.
  const double fx = std::floor(gx);
  const double fy = std::floor(gy);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  // Smoothstep weights hide the lattice.
  const double tx = (gx - fx) * (gx - fx) * (3 - 2 * (gx - fx));
  const double ty = (gy - fy) * (gy - fy) * (3 - 2 * (gy - fy));
  const double top = HashNoise(ix, iy, seed) * (1 - tx) + HashNoise(ix + 1, iy, seed) * tx;
  const double bottom =
      HashNoise(ix, iy + 1, seed) * (1 - tx) + HashNoise(ix + 1, iy + 1, seed) * tx;
  return top * (1 - ty) + bottom * ty;
}

}  // namespace orv::art
