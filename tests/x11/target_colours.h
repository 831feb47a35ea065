// What the stand-in for another client paints: horizontal bands of known colours, each exact
// on a 24-bit screen and on a 16-bit (5-6-5) one, so that a read at either depth must give
// back these very values.
#pragma once

#include <array>
#include <cstdint>

namespace orv::x11test {

struct Band {
  std::uint8_t red, green, blue;
};

constexpr int TargetWidthPx = 400;
constexpr int BandHeightPx = 60;
// 5-bit channels (red, blue) take 0x00, 0x21, 0x84, 0xFF exactly; the 6-bit green 0x00, 0x41,
// 0x82, 0xFF.
constexpr std::array<Band, 5> Bands{{
    {0xFF, 0x00, 0x00},
    {0x84, 0x41, 0x21},
    {0x21, 0xFF, 0x84},
    {0x00, 0xFF, 0xFF},
    {0x00, 0x82, 0x84},
}};
constexpr int TargetHeightPx = BandHeightPx * static_cast<int>(Bands.size());

}  // namespace orv::x11test
