// The rock search's view of the screen: a copy of the search's disk, made when a probe first
// needs it and used only while it is fresh, so that a probe sees what a read of the live screen
// would have shown a moment earlier, for a fraction of the cost of one screen read per probe (on
// a composited desktop every screen read costs a composition pass, under Wine a round trip to the
// X server). The disk is copied whole: a copy costs mostly its call, and every fresh copy has the
// game window looked at again, so one copy per renewal is the least a search can pay.
#pragma once

#include <cstdint>

#include "engine/search_probes.h"
#include "platform/screen_capture.h"
#include "platform/win_types.h"

namespace orv {

// The longest a copied pixel may stand for the screen, by the wall clock.
constexpr std::uint32_t ScreenCopyMaxAgeMs = 50;
// GetTickCount advances in steps of the system timer (about 15.6 ms on Windows), so a copy
// is renewed once the tick count has moved on by this much: its real age stays below the
// maximum whichever step the copy and the probe fell into.
constexpr std::uint32_t TickCountStepMs = 16;
constexpr std::uint32_t ScreenCopyRenewAfterMs = ScreenCopyMaxAgeMs - TickCountStepMs;
static_assert(ScreenCopyRenewAfterMs + TickCountStepMs <= ScreenCopyMaxAgeMs);

// What one copy of the search holds: the smallest rectangle around the rock point that holds
// every probe (SearchProbesBounds), SearchMaxRadiusPx either side of it, less the bottom row
// that no probe reaches.
PixelRect SearchDiskAround(ScreenPoint rock);

class ScreenCopy {
 public:
  // The pixel at (x, y) of the screen through dc, from a fresh copy: copied less than
  // ScreenCopyMaxAgeMs ago, through the same context, since the last yield in which anything
  // of the program ran, and holding (x, y). When there is none, `area` (which holds (x, y)) is
  // copied now.
  Colorref Pixel(Hdc dc, const PixelRect& area, std::int32_t x, std::int32_t y);

  // After every yield, with what it dispatched: a tick, the hot key, a click or a repaint of
  // one of the program's windows may have changed the screen, so the copy is made again.
  void Yielded(int dispatched) {
    if (dispatched != 0) ScreenChanged();
  }
  // The program's own input (a click) changed the screen, or the game window moved.
  void ScreenChanged() { ++generation_; }
  // How many copies have been made: a change says Pixel read the screen just now.
  std::uint64_t Copies() const { return copies_; }

 private:
  bool Fresh(Hdc dc, std::int32_t x, std::int32_t y) const;

  ScreenCapture pixels_;
  bool copied_ = false;
  Hdc dc_ = 0;
  std::uint32_t copiedAtMs_ = 0;
  std::uint64_t copiedGeneration_ = 0;
  std::uint64_t generation_ = 0;
  std::uint64_t copies_ = 0;
};

// One pixel of the screen read the way ScreenCopy reads it (a copy one pixel wide), so that a
// colour sampled with it compares equal to the same pixel in the search at any colour depth.
Colorref CopyOnePixel(Hdc dc, std::int32_t x, std::int32_t y);

}  // namespace orv
