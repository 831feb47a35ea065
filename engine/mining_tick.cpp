// The mining tick, MainTimer1's Timer event: hand over to dropping when the inventory is full;
// otherwise search the circles around the last rock mined for the rock colour, open the game
// menu on a hit, click its first option, turn the camera and show the inventory.
#include "engine/main_form.h"
#include "engine/main_mod.h"
#include "engine/search_probes.h"
#include "platform/forms/numbers.h"
#include "platform/forms/runtime.h"
#include "platform/windows_api.h"

namespace orv {
namespace {

constexpr std::int32_t HitPauseMs = 200;         // after moving the cursor onto a hit
constexpr std::int32_t MenuOpenPauseMs = 200;    // after the right click, for the menu to open
constexpr std::int32_t OptionPauseMs = 200;      // after moving the cursor onto the option
constexpr double CameraTurnAfterMineMs = 20;
constexpr double CameraTurnAfterMissMs = 255;

// The capture of the search disk covers every probe of a search around its centre: x offsets
// reach -296..296 and y offsets -296..295.
constexpr std::int32_t SearchDiskReachPx = SearchMaxRadiusPx;

// The menu row the check and the scan read: 65 px left to 35 px right of the hit, on the row
// 27 px below it.
constexpr std::int32_t MenuRowLeftPx = MenuProbeOffset.dx - MenuScanHalfWidthPx;
constexpr std::int32_t MenuRowRightPx = MenuProbeOffset.dx + MenuScanHalfWidthPx;

// Pixels of the search disk, read from one capture rather than one screen read per probe
// (on a composited desktop every screen read costs a composition pass). The capture is made
// again when the centre or the device context differs from the one it was taken with, or when
// the screen has been changed by a click.
class SearchDisk {
 public:
  explicit SearchDisk(ScreenCapture& buffer) : capture_(buffer) {}

  Colorref Pixel(Hdc dc, const ScreenPoint& centre, std::int32_t x, std::int32_t y) {
    if (!captured_ || dc != dc_ || centre != centre_) Capture(dc, centre);
    return capture_.At(x, y);
  }

  void ScreenChanged() { captured_ = false; }

 private:
  void Capture(Hdc dc, const ScreenPoint& centre) {
    const PixelRect disk{centre.x - SearchDiskReachPx, centre.y - SearchDiskReachPx,
                         centre.x + SearchDiskReachPx + 1, centre.y + SearchDiskReachPx + 1};
    CaptureScreen(dc, disk, capture_);
    dc_ = dc;
    centre_ = centre;
    captured_ = true;
  }

  ScreenCapture& capture_;
  bool captured_ = false;
  Hdc dc_ = 0;
  ScreenPoint centre_;
};

// The menu row below a hit, captured once after the menu has had time to open.
ScreenCapture& CaptureMenuRow(Hdc dc, std::int32_t hitX, std::int32_t hitY, ScreenCapture& buffer) {
  const std::int32_t rowY = hitY + MenuProbeOffset.dy;
  CaptureScreen(dc, PixelRect{hitX + MenuRowLeftPx, rowY, hitX + MenuRowRightPx + 1, rowY + 1}, buffer);
  return buffer;
}

bool ShowsMenuOption(const ScreenCapture& menuRow, std::int32_t probeX, std::int32_t probeY) {
  return menuRow.At(probeX + MenuProbeOffset.dx, probeY + MenuProbeOffset.dy) == MenuOptionColor;
}

// The capture buffers keep their storage from one tick to the next. Ticks of MainTimer1 never
// nest, so one pair serves every tick.
ScreenCapture& SearchDiskBuffer() {
  static ScreenCapture buffer;
  return buffer;
}
ScreenCapture& MenuRowBuffer() {
  static ScreenCapture buffer;
  return buffer;
}

}  // namespace

void MainForm::MainTimer1_Timer() {
  RunState& state = MainMod::State;

  if (CheckInv() == 1) {
    // The last slot is occupied: drop from the first slot after the pickaxes. The count is read
    // again now, as the box shows it; CInt saturates a number too large for 16 bits, and the drop
    // tick ends the pass at once for anything above the last slot.
    MainTimer1.SetEnabled(false);
    state.DropSlot = forms::CInt(forms::Val(Ctl("Text2").Text()));
    ClickINV();
    MainTimer2.SetEnabled(true);
    return;
  }

  SearchDisk disk(SearchDiskBuffer());
  for (const PixelOffset& probe : SearchProbes()) {
    forms::DoEvents();
    if (!MainTimer1.Enabled()) return;  // stopped while yielding

    // RockPt, RockColor and ScreenDC are read afresh for every probe: a calibration step can run
    // inside the yield. RockPt is on the screen, so the sums fit in 16 bits.
    state.ProbeX = static_cast<std::int16_t>(state.RockPt.x + probe.dx);
    state.ProbeY = static_cast<std::int16_t>(state.RockPt.y + probe.dy);
    if (disk.Pixel(state.ScreenDC, state.RockPt, state.ProbeX, state.ProbeY) != state.RockColor) continue;

    // A hit: open the game menu on it.
    SetCursorPos(state.ProbeX, state.ProbeY);
    orv::Sleep(HitPauseMs);
    RightClick();
    orv::Sleep(MenuOpenPauseMs);
    disk.ScreenChanged();
    const ScreenCapture& menuRow = CaptureMenuRow(state.ScreenDC, state.ProbeX, state.ProbeY, MenuRowBuffer());

    bool optionFound = false;
    std::int32_t optionX = 0;
    ScreenPoint minedRock;
    if (ShowsMenuOption(menuRow, state.ProbeX, state.ProbeY)) {
      optionFound = true;
      optionX = state.ProbeX;
      minedRock = {state.ProbeX, state.ProbeY};
    } else {
      // The option is not where expected: take the leftmost cyan pixel of the row within 50 px
      // either side. The scan yields but goes on even if a stop arrives meanwhile.
      state.ScanOriginX = state.ProbeX;
      const std::int32_t scanFromX = state.ScanOriginX - MenuScanHalfWidthPx;
      const std::int32_t scanToX = state.ScanOriginX + MenuScanHalfWidthPx;
      for (std::int32_t scanX = scanFromX; scanX <= scanToX; ++scanX) {
        forms::DoEvents();
        state.ProbeX = static_cast<std::int16_t>(scanX);
        if (ShowsMenuOption(menuRow, state.ProbeX, state.ProbeY)) {
          optionFound = true;
          optionX = state.ProbeX;
          break;
        }
      }
      // No option on the row: the menu stays open and the cursor on the hit.
      if (!optionFound) continue;
      minedRock = {state.ScanOriginX, state.ProbeY};
    }

    // Mine: click the option, follow the rock, turn the camera a little, show the inventory.
    SetCursorPos(optionX + MenuProbeOffset.dx, state.ProbeY + MenuProbeOffset.dy);
    orv::Sleep(OptionPauseMs);
    LeftClick();
    state.RockPt = minedRock;
    Spin(CameraTurnAfterMineMs);
    ClickINV();
    return;
  }

  // Nothing found within reach: turn the camera further; the next tick searches around the
  // same RockPt.
  Spin(CameraTurnAfterMissMs);
  ClickINV();
}

}  // namespace orv
