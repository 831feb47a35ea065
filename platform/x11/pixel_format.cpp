/*
 * Breaks each colour mask into a shift and a width once, at construction, so that converting a
 * pixel needs only Widen for each channel. The masks are expected to be unbroken runs of bits.
 */
#include "platform/x11/pixel_format.h"

namespace orv::x11 {
namespace {

constexpr int ChannelBits = 8;
constexpr unsigned long SixteenBitMasks = 0xFFFFul;

}  // namespace

PixelFormat::Channel PixelFormat::ChannelOf(unsigned long mask) {
  Channel channel;
  channel.mask = mask;
  // A zero mask has no set bit for the shift loop to stop at, so it returns early with width 0,
  // which Widen reads as 0. A mask of 0xF800 gives shift 11 and width 5.
  if (mask == 0) return channel;
  while (((mask >> channel.shift) & 1ul) == 0) ++channel.shift;
  while (((mask >> (channel.shift + channel.bits)) & 1ul) != 0) ++channel.bits;
  return channel;
}

std::uint8_t PixelFormat::Channel::Widen(unsigned long pixel) const {
  if (bits == 0) return 0;
  const unsigned long value = (pixel & mask) >> shift;
  // Wider channels keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
  if (bits >= ChannelBits) return static_cast<std::uint8_t>(value >> (bits - ChannelBits));
  // Repeat the value's bits from the top down: 5 bits abcde become abcdeabc.
  unsigned long widened = 0;
  int filled = 0;
  while (filled < ChannelBits) {
    widened = (widened << bits) | value;
    filled += bits;
  }
  // The surplus low bits are cut off. For 5 bits, 22 (10110) is repeated to 726 in 10 bits, and
  // 726 >> 2 = 181 (10110101).
  return static_cast<std::uint8_t>(widened >> (filled - ChannelBits));
}

PixelFormat::PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
    : red_(ChannelOf(redMask)), green_(ChannelOf(greenMask)), blue_(ChannelOf(blueMask)) {
  eightBitsRgb_ = redMask == 0xFF0000ul && greenMask == 0x00FF00ul && blueMask == 0x0000FFul;
  // The table has 65536 entries and stays empty when a mask reaches above bit 15. Filling it uses
  // ToColorref, so the three channels must be set already.
  if (((redMask | greenMask | blueMask) & ~SixteenBitMasks) == 0) {
    table16_.resize(SixteenBitMasks + 1);
    for (unsigned long pixel = 0; pixel <= SixteenBitMasks; ++pixel)
      table16_[pixel] = ToColorref(pixel);
  }
}

}  // namespace orv::x11
