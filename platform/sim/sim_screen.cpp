// The simulated screen: device contexts, pixel reads and captures of the framebuffer.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_state.h"

namespace orv::sim {

// Device contexts here are table entries that pair a window with a screen origin; pixel reads look
// the handle up, add the origin and read the framebuffer. The scene is brought up to date before a
// read, and any configured cost is charged after it, so a result shows the screen as it was when
// the call began. Handles come from a rising counter, so a released one is not handed out again.
// An unknown window or context yields a failure value rather than an exception.
Hdc SimDesktop::GetDC(Hwnd window) {
  State& s = *state_;
  ScreenPoint origin{0, 0};
  if (window != 0) {
    auto it = s.windows.find(window);
    if (it == s.windows.end()) {
      Record(CallText("GetDC", window) + " = 0");
      return 0;
    }
    // A window's context starts at its client area's top-left corner.
    origin = {
        it->second.outer.left + SimFrameBorderPx,
        it->second.outer.top + SimFrameBorderPx + SimCaptionPx};
  }
  const Hdc dc = s.nextDeviceContext++;
  s.deviceContexts.emplace(dc, DeviceContext{window, origin});
  Record(CallText("GetDC", window) + " = " + std::to_string(dc));
  return dc;
}

// The window must be the one given to GetDC (0 for the whole screen). On a mismatch the context
// stays live and still counts in LiveDeviceContexts.
int SimDesktop::ReleaseDC(Hwnd window, Hdc dc) {
  State& s = *state_;
  auto it = s.deviceContexts.find(dc);
  const int released = (it != s.deviceContexts.end() && it->second.window == window) ? 1 : 0;
  if (released != 0) s.deviceContexts.erase(it);
  Record(CallText("ReleaseDC", window, dc) + " = " + std::to_string(released));
  return released;
}

int SimDesktop::LiveDeviceContexts() const {
  return static_cast<int>(state_->deviceContexts.size());
}

Colorref SimDesktop::GetPixel(Hdc dc, std::int32_t x, std::int32_t y) {
  State& s = *state_;
  Colorref color = CLR_INVALID;
  if (auto it = s.deviceContexts.find(dc); it != s.deviceContexts.end() && s.screenReadable) {
    BringSceneUpToDate();
    color = s.screen.At(x + it->second.origin.x, y + it->second.origin.y);
  }
  if (s.logOptions.pixelReads)
    Record(CallText("GetPixel", dc, x, y) + " = " + std::to_string(color));
  if (s.costs.getPixelUs != 0) AdvanceClockTo(s.nowUs + s.costs.getPixelUs);
  return color;
}

void SimDesktop::CaptureScreen(Hdc dc, const PixelRect& rect, ScreenCapture& out) {
  State& s = *state_;
  out.rect = rect;
  const std::size_t width = rect.Width() > 0 ? static_cast<std::size_t>(rect.Width()) : 0;
  const std::size_t height = rect.Height() > 0 ? static_cast<std::size_t>(rect.Height()) : 0;
  // The buffer is reused from the last capture; every pixel is written below, once.
  out.pixels.resize(width * height);
  auto it = s.deviceContexts.find(dc);
  if (it == s.deviceContexts.end() || !s.screenReadable) {
    std::fill(out.pixels.begin(), out.pixels.end(), CLR_INVALID);
  } else {
    BringSceneUpToDate();
    // Copy the part of each row that lies on the screen; the rest reads CLR_INVALID. Only a
    // capture that reaches off the screen needs the fill (a search's disk near an edge).
    const ScreenPoint origin = it->second.origin;
    const std::int32_t screenWidth = s.screen.Width();
    const PixelRect wanted = Offset(rect, origin.x, origin.y);
    const PixelRect onScreen =
        Intersection(wanted, PixelRect{0, 0, screenWidth, s.screen.Height()});
    if (!(onScreen == wanted)) std::fill(out.pixels.begin(), out.pixels.end(), CLR_INVALID);
    const std::int32_t fromX = onScreen.left, toX = onScreen.right, fromY = onScreen.top,
                       toY = onScreen.bottom;
    const std::vector<Colorref>& screen = s.screen.Pixels();
    // memcpy, as the framebuffer and the capture never overlap: the sanitizer build copies a
    // memcpy at full speed but moves a memmove (std::copy's) byte by byte, and a search on the
    // virtual clock copies its whole disk every few dozen probes.
    const std::size_t rowBytes =
        fromX < toX ? static_cast<std::size_t>(toX - fromX) * sizeof(Colorref) : 0;
    for (std::int32_t y = fromY; fromX < toX && y < toY; ++y) {
      const Colorref* source =
          screen.data() + (static_cast<std::ptrdiff_t>(y) * screenWidth + fromX);
      Colorref* target =
          out.pixels.data() + static_cast<std::ptrdiff_t>(
                                  (y - origin.y - rect.top) * static_cast<std::ptrdiff_t>(width) +
                                  (fromX - origin.x - rect.left));
      std::memcpy(target, source, rowBytes);
    }
  }
  if (s.logOptions.pixelReads)
    Record(CallText("CaptureScreen", dc, rect.left, rect.top, rect.right, rect.bottom));
  if (s.costs.captureUs != 0) AdvanceClockTo(s.nowUs + s.costs.captureUs);
}

PixelRect SimDesktop::ScreenRect() {
  return PixelRect{0, 0, state_->screen.Width(), state_->screen.Height()};
}

std::vector<PixelRect> SimDesktop::MonitorRects() {
  if (state_->monitors.empty()) return {ScreenRect()};
  return state_->monitors;
}

void SimDesktop::SetMonitors(std::vector<PixelRect> monitors) {
  state_->monitors = std::move(monitors);
}

void SimDesktop::SetScreenReadable(bool readable) {
  Record(CallText("SetScreenReadable", readable ? 1 : 0));
  state_->screenReadable = readable;
}
float SimDesktop::TwipsPerPixelX() { return state_->twipsPerPixelX; }
float SimDesktop::TwipsPerPixelY() { return state_->twipsPerPixelY; }

bool SimDesktop::SaveScreenBmp(const std::string& path) {
  BringSceneUpToDate();
  return state_->screen.SaveBmp(path);
}

}  // namespace orv::sim
