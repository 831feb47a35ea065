// How a TrueColor visual packs red, green and blue into a pixel value, and the conversion to
// the COLORREF the engine compares (0x00BBGGRR). Channels narrower than 8 bits (a 16-bit
// screen's 5-6-5) are widened by repeating their bits, so full intensity reads 0xFF and every
// value the screen can show has exactly one COLORREF, the same through every read.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win_types.h"

namespace orv::x11 {

class PixelFormat {
 public:
  PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

  Colorref ToColorref(unsigned long pixel) const {
    return Rgb(red_.Widen(pixel), green_.Widen(pixel), blue_.Widen(pixel));
  }
  // 8 bits a channel, red in bits 16-23, green 8-15, blue 0-7: a 24- or 32-bit screen.
  bool IsEightBitsPerChannelRgb() const { return eightBitsRgb_; }
  // For pixels of 16 bits or fewer: the COLORREF of every pixel value, built once.
  const std::vector<Colorref>& SixteenBitTable() const { return table16_; }

 private:
  struct Channel {
    unsigned long mask = 0;
    int shift = 0;  // position of the lowest bit of the mask
    int bits = 0;   // width of the mask
    std::uint8_t Widen(unsigned long pixel) const;
  };
  static Channel ChannelOf(unsigned long mask);

  Channel red_, green_, blue_;
  bool eightBitsRgb_ = false;
  std::vector<Colorref> table16_;
};

}  // namespace orv::x11
