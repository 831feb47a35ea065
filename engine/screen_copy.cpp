/*
 * Pixel answers a colour read from the held copy while Fresh accepts it, and otherwise captures
 * the caller's area first, so that neighbouring probes share one capture. ScreenChanged raises
 * generation_, which makes the copy stale without touching its pixels.
 */
#include "engine/screen_copy.h"

#include "platform/invariant.h"
#include "platform/windows_api.h"

namespace orv {

bool ScreenCopy::Fresh(Hdc dc, std::int32_t x, std::int32_t y) const {
  if (!copied_ || dc_ != dc || copiedGeneration_ != generation_ ||
      !Contains(pixels_.rect, ScreenPoint{x, y}))
    return false;
  // The unsigned difference survives the tick count's wrap: stamped at 0xFFFFFFF0 and read at
  // 0x10, the copy is 32 ms old, under the 34 ms limit.
  return GetTickCount() - copiedAtMs_ < ScreenCopyRenewAfterMs;
}

Colorref ScreenCopy::Pixel(Hdc dc, const PixelRect& area, std::int32_t x, std::int32_t y) {
  ORV_INVARIANT(Contains(area, ScreenPoint{x, y}), "the area copied holds the pixel read");
  if (!Fresh(dc, x, y)) {
    // Stamped before the copy: the pixels are at least as new as the stamp.
    copiedAtMs_ = GetTickCount();
    CaptureScreen(dc, area, pixels_);
    copied_ = true;
    ++copies_;
    dc_ = dc;
    copiedGeneration_ = generation_;
  }
  return pixels_.At(x, y);
}

PixelRect SearchDiskAround(ScreenPoint rock) {
  const PixelRect bounds = SearchProbesBounds();
  // For a rock at (500, 400) this gives left 204, top 104, right 797, bottom 696.
  return {
      rock.x + bounds.left, rock.y + bounds.top, rock.x + bounds.right, rock.y + bounds.bottom};
}

Colorref CopyOnePixel(Hdc dc, std::int32_t x, std::int32_t y) {
  ScreenCapture pixel;
  CaptureScreen(dc, PixelRect{x, y, x + 1, y + 1}, pixel);
  return pixel.At(x, y);
}

}  // namespace orv
