// Repeatable texture noise: a fixed integer hash of the pixel position and a seed, so the
// pictures come out the same on every run and every machine.
#pragma once

#include <cstdint>

namespace orv::art {

// A value in 0..1 for one lattice point.
double HashNoise(int x, int y, std::uint32_t seed);
// Smoothly varying noise in 0..1: lattice values every cellSize pixels, blended between.
double SmoothNoise(double x, double y, double cellSize, std::uint32_t seed);

}  // namespace orv::art
