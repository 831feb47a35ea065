// The mining tick, MainTimer1's Timer event: hand over to dropping when the inventory is full;
// otherwise search the circles around the last rock mined for the rock colour, open the game
// menu on a hit, click its first option, turn the camera and show the inventory.
#include "engine/main_form.h"
#include "engine/main_mod.h"
#include "engine/screen_copy.h"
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

// The fewest pickaxes a run has; Start accepts 1 to 14.
constexpr std::int16_t MinimumPickaxes = 1;

// The first option's probe pixel below a hit (or below a position of the menu scan), read
// from the live screen: the menu may still be drawing.
bool ShowsMenuOption(Hdc dc, std::int32_t probeX, std::int32_t probeY) {
  return GetPixel(dc, probeX + MenuProbeOffset.dx, probeY + MenuProbeOffset.dy) == MenuOptionColor;
}

// The search's copies of the screen keep their storage from one tick to the next. Ticks of
// MainTimer1 never nest, so one serves every tick.
ScreenCopy& SearchScreenCopy() {
  static ScreenCopy copy;
  return copy;
}

}  // namespace

void MainForm::MainTimer1_Timer() {
  RunState& state = MainMod::State;

  if (CheckInv() == 1) {
    // The last slot is occupied: drop from the first slot after the pickaxes. The count is read
    // again now, as the box shows it; CInt saturates a number too large for 16 bits, and the drop
    // tick ends the pass at once for anything above the last slot. A box that no longer holds a
    // count of at least one (emptied, a word, 0 or less) would drop the pickaxes: the count
    // Start accepted for this run stands instead.
    MainTimer1.SetEnabled(false);
    const std::int16_t pickaxesInBox = forms::CInt(forms::Val(Ctl("Text2").Text()));
    state.DropSlot = pickaxesInBox >= MinimumPickaxes ? pickaxesInBox : state.PickaxeCount;
    ClickINV();
    MainTimer2.SetEnabled(true);
    return;
  }

  const MainMod::StopWatch stop;
  ScreenCopy& screen = SearchScreenCopy();
  screen.ScreenChanged();  // whatever ran between ticks may have changed it
  for (const PixelOffset& probe : SearchProbes()) {
    screen.Yielded(forms::DoEvents());
    if (!MainTimer1.Enabled() || stop.StopRan()) return;  // stopped while yielding

    // RockPt, RockColor and ScreenDC are read afresh for every probe: a calibration step can run
    // inside the yield. RockPt is on the screen, so the sums fit in 16 bits.
    state.ProbeX = static_cast<std::int16_t>(state.RockPt.x + probe.dx);
    state.ProbeY = static_cast<std::int16_t>(state.RockPt.y + probe.dy);
    if (screen.Pixel(state.ScreenDC, state.ProbeX, state.ProbeY) != state.RockColor) continue;

    // A hit: open the game menu on it.
    SetCursorPos(state.ProbeX, state.ProbeY);
    orv::Sleep(HitPauseMs);
    RightClick();
    orv::Sleep(MenuOpenPauseMs);
    screen.ScreenChanged();

    bool optionFound = false;
    std::int32_t optionX = 0;
    ScreenPoint minedRock;
    if (ShowsMenuOption(state.ScreenDC, state.ProbeX, state.ProbeY)) {
      optionFound = true;
      optionX = state.ProbeX;
      minedRock = {state.ProbeX, state.ProbeY};
    } else {
      // The option is not where expected: take the leftmost cyan pixel of the row within 50 px
      // either side. A stop during the scan ends the tick with nothing clicked.
      state.ScanOriginX = state.ProbeX;
      const std::int32_t scanFromX = state.ScanOriginX - MenuScanHalfWidthPx;
      const std::int32_t scanToX = state.ScanOriginX + MenuScanHalfWidthPx;
      for (std::int32_t scanX = scanFromX; scanX <= scanToX; ++scanX) {
        screen.Yielded(forms::DoEvents());
        if (stop.StopRan()) return;
        state.ProbeX = static_cast<std::int16_t>(scanX);
        if (ShowsMenuOption(state.ScreenDC, state.ProbeX, state.ProbeY)) {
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
