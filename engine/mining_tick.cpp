// The mining tick, MainTimer1's Timer event: hand over to dropping when the inventory is full;
// otherwise search the circles around the last rock mined for the rock colour, open the game
// menu on a hit, click its first option, turn the camera and show the inventory.
#include <cstdint>

#include "engine/input_guard.h"
#include "engine/main_form.h"
#include "engine/main_mod.h"
#include "engine/screen_copy.h"
#include "engine/search_probes.h"
#include "engine/waits.h"
#include "forms/numbers.h"
#include "forms/runtime.h"
#include "platform/windows_api.h"
#include "ui/main_design.h"
#include "ui/start_validation.h"

namespace orv {
namespace {

// The fewest pickaxes a run has: the least that Start accepts.
constexpr std::int16_t MinimumPickaxes = 1;
static_assert(MinimumPickaxes == MinPickaxes);

// How far from RockPt a probe of the search or a pixel of the menu row can lie: the outermost
// radius, then the scan's half width and the probe pixel's offset to the left. RockPt is on the
// screen, so on any screen within -32,000..32,000 all of them fit the 16-bit ProbeX and ProbeY.
constexpr std::int32_t ProbeReachPx = SearchMaxRadiusPx + MenuScanHalfWidthPx - MenuProbeOffset.dx;
constexpr std::int32_t ScreenCoordinateLimit = 32'000;
static_assert(ProbeReachPx == 361 && MenuProbeOffset.dy < ProbeReachPx);
static_assert(ScreenCoordinateLimit + ProbeReachPx <= INT16_MAX);

// Where the first option of the menu that a right click on a hit opened turned out to be.
enum class MenuOption {
  BelowTheHit,        // at its usual place: ProbeX is the hit's x
  ElsewhereOnTheRow,  // found by the scan: ProbeX is the scan's position, ScanOriginX the hit's x
  NotOnTheRow,        // no cyan pixel on the row
  StopRan,            // the user stopped the tool while the scan yielded
};

// The search's copies of the screen keep their storage from one tick to the next. Ticks of
// MainTimer1 never nest, so one serves every tick.
ScreenCopy& SearchScreenCopy() {
  static ScreenCopy copy;
  return copy;
}

// The last slot is occupied: drop from the first slot after the pickaxes. The count is read
// again now, as the box shows it; CInt saturates a number too large for 16 bits, and the drop
// tick ends the pass at once for anything above the last slot. A box that no longer holds a
// count of at least one (emptied, a word, 0 or less) would drop the pickaxes: the count Start
// accepted for this run stands instead.
void HandOverToDropping(MainForm& main) {
  RunState& state = MainMod::State;
  main.MainTimer1.SetEnabled(false);
  const std::int16_t pickaxesInBox = forms::CInt(forms::Val(main.Ctl(PickaxesBox).Text()));
  state.DropSlot = pickaxesInBox >= MinimumPickaxes ? pickaxesInBox : state.PickaxeCount;
  if (!main.ClickINV()) return;  // stopped: no dropping either
  main.MainTimer2.SetEnabled(true);
}

// A hit at (ProbeX, ProbeY): the cursor onto it and a right click, which opens the game menu.
// False when the input guard stopped the run instead.
bool OpenMenuOnHit(MainForm& main, ScreenCopy& screen) {
  const RunState& state = MainMod::State;
  if (!MoveCursor(main, state.ProbeX, state.ProbeY)) return false;
  orv::Sleep(HitPauseMs);
  if (!main.RightClick()) return false;
  orv::Sleep(MenuOpenPauseMs);
  screen.ScreenChanged();
  return true;
}

// The first option's probe pixel below a hit (or below a position of the menu scan), read
// from the live screen: the menu may still be drawing.
bool ShowsMenuOption(Hdc dc, std::int32_t probeX, std::int32_t probeY) {
  return GetPixel(dc, probeX + MenuProbeOffset.dx, probeY + MenuProbeOffset.dy) == MenuOptionColor;
}

// The menu check below the hit, and when the option is not where expected, the scan of its row
// for the leftmost cyan pixel within 50 px either side, yielding before every position. A stop
// during the scan ends it where it stands.
MenuOption FindMenuOption(ScreenCopy& screen, const MainMod::StopWatch& stop) {
  RunState& state = MainMod::State;
  if (ShowsMenuOption(state.ScreenDC, state.ProbeX, state.ProbeY)) return MenuOption::BelowTheHit;

  state.ScanOriginX = state.ProbeX;
  const std::int32_t scanFromX = state.ScanOriginX - MenuScanHalfWidthPx;
  const std::int32_t scanToX = state.ScanOriginX + MenuScanHalfWidthPx;
  for (std::int32_t scanX = scanFromX; scanX <= scanToX; ++scanX) {
    screen.Yielded(forms::DoEvents());
    if (stop.StopRan()) return MenuOption::StopRan;
    state.ProbeX = static_cast<std::int16_t>(scanX);
    if (ShowsMenuOption(state.ScreenDC, state.ProbeX, state.ProbeY))
      return MenuOption::ElsewhereOnTheRow;
  }
  return MenuOption::NotOnTheRow;
}

// Mine: click the option below (ProbeX, ProbeY), follow the rock to the hit, turn the camera a
// little, show the inventory.
// The input guard may stop the run before any of these inputs; nothing follows then.
void MineAtOption(MainForm& main, ScreenPoint hit) {
  RunState& state = MainMod::State;
  if (!MoveCursor(main, state.ProbeX + MenuProbeOffset.dx, state.ProbeY + MenuProbeOffset.dy))
    return;
  orv::Sleep(OptionPauseMs);
  if (!main.LeftClick()) return;
  state.RockPt = hit;
  if (!main.Spin(CameraTurnAfterMineMs)) return;
  main.ClickINV();
}

}  // namespace

void MainForm::MainTimer1_Timer() {
  RunState& state = MainMod::State;

  if (CheckInv() == 1) {
    HandOverToDropping(*this);
    return;
  }

  const MainMod::StopWatch stop;
  ScreenCopy& screen = SearchScreenCopy();
  screen.ScreenChanged();  // whatever ran between ticks may have changed it
  for (const PixelOffset& probe : SearchProbes()) {
    screen.Yielded(forms::DoEvents());
    if (!MainTimer1.Enabled() || stop.StopRan()) return;  // stopped while yielding

    // RockPt, RockColor and ScreenDC are read afresh for every probe: a calibration step can run
    // inside the yield. The sums fit in 16 bits (ProbeReachPx).
    state.ProbeX = static_cast<std::int16_t>(state.RockPt.x + probe.dx);
    state.ProbeY = static_cast<std::int16_t>(state.RockPt.y + probe.dy);
    if (screen.Pixel(state.ScreenDC, state.ProbeX, state.ProbeY) != state.RockColor) continue;

    if (!OpenMenuOnHit(*this, screen)) return;
    const MenuOption option = FindMenuOption(screen, stop);
    if (option == MenuOption::StopRan) return;  // nothing clicked once the notice is up
    // No option on the row: the menu stays open and the cursor on the hit.
    if (option == MenuOption::NotOnTheRow) continue;
    const std::int32_t hitX = option == MenuOption::BelowTheHit ? state.ProbeX : state.ScanOriginX;
    MineAtOption(*this, ScreenPoint{hitX, state.ProbeY});
    return;
  }

  // Nothing found within reach: turn the camera further; the next tick searches around the
  // same RockPt.
  if (!Spin(CameraTurnAfterMissMs)) return;
  ClickINV();
}

}  // namespace orv
