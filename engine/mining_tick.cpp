// The mining tick, MainTimer1's Timer event: hand over to dropping when the inventory is full;
// otherwise search the circles around the last rock mined for the rock colour, open the game
// menu on a hit, click its first option, turn the camera and show the inventory.
#include <cstdint>

#include "engine/game_window.h"
#include "engine/input_guard.h"
#include "engine/main_form.h"
#include "engine/run_limits.h"
#include "engine/screen_copy.h"
#include "engine/search_probes.h"
#include "engine/waits.h"
#include "forms/numbers.h"
#include "forms/runtime.h"
#include "platform/windows_api.h"
#include "ui/main_design.h"
#include "ui/main_messages.h"
#include "ui/start_validation.h"

namespace orv {
namespace {

// How far from RockPt a probe of the search or a pixel of the menu row can lie: the outermost
// radius, then the scan's half width and the probe pixel's offset to the left. RockPt is on the
// screen, so on any screen within -32,000..32,000 all of them fit a 16-bit coordinate.
constexpr std::int32_t ProbeReachPx = SearchMaxRadiusPx + MenuScanHalfWidthPx - MenuProbeOffset.dx;
constexpr std::int32_t ScreenCoordinateLimit = 32'000;
static_assert(ProbeReachPx == 361 && MenuProbeOffset.dy < ProbeReachPx);
static_assert(ScreenCoordinateLimit + ProbeReachPx <= INT16_MAX);

// A probe of the rock search, or a position of the menu scan, in 16-bit coordinates.
struct Probe {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// Where the first option of the menu that a right click on a hit opened turned out to be.
enum class MenuOption {
  BelowTheHit,        // at its usual place
  ElsewhereOnTheRow,  // found by the scan
  NotOnTheRow,        // no cyan pixel on the row
  StopRan,            // the user stopped the tool while the scan yielded
};

struct MenuOptionFound {
  MenuOption where = MenuOption::NotOnTheRow;
  Probe at;  // the position whose probe pixel showed the option
};

// The last slot is occupied: drop from the first slot after the pickaxes. The count is read
// again now, as the box shows it; CInt saturates a number too large for 16 bits, and the drop
// tick ends the pass at once for anything above the last slot. A box that no longer holds a
// count of at least one (emptied, a word, 0 or less) would drop the pickaxes: the count Start
// accepted for this run stands instead.
void HandOverToDropping(MainForm& main) {
  RunState& run = main.Run();
  run.OptionClicksSinceFull = 0;
  main.MainTimer1.SetEnabled(false);
  const std::int16_t pickaxesInBox = forms::CInt(forms::Val(main.Ctl(PickaxesBox).Text()));
  run.DropSlot = pickaxesInBox >= MinPickaxes ? pickaxesInBox : run.PickaxeCount;
  if (!main.ClickINV()) return;  // stopped: no dropping either
  main.MainTimer2.SetEnabled(true);
}

// A hit: the cursor onto it and a right click, which opens the game menu. False when the input
// guard stopped the run instead.
bool OpenMenuOnHit(MainForm& main, ScreenCopy& screen, const GamePoint& hit) {
  if (!MoveCursor(main, hit)) return false;
  orv::Sleep(HitPauseMs);
  if (!main.RightClick()) return false;
  orv::Sleep(MenuOpenPauseMs);
  screen.ScreenChanged();
  return true;
}

// The first option's probe pixel below a hit (or below a position of the menu scan), read
// from the live screen: the menu may still be drawing.
bool ShowsMenuOption(Hdc dc, Probe at) {
  return GetPixel(dc, at.x + MenuProbeOffset.dx, at.y + MenuProbeOffset.dy) == MenuOptionColor;
}

// A probe of the search around the rock point; the sums fit in 16 bits (ProbeReachPx).
Probe ProbeAround(ScreenPoint rock, const PixelOffset& probe) {
  return {
      static_cast<std::int16_t>(rock.x + probe.dx), static_cast<std::int16_t>(rock.y + probe.dy)};
}

// A point the run holds, where it lies now, in the search's 16-bit coordinates (ProbeReachPx).
Probe ProbeNow(const RunState& run, const GamePoint& point) {
  const ScreenPoint now = WhereNow(run, point);
  return {static_cast<std::int16_t>(now.x), static_cast<std::int16_t>(now.y)};
}

// The menu check below the hit, and when the option is not where expected, the scan of its row
// for the leftmost cyan pixel within 50 px either side, yielding before every position. A stop
// during the scan ends it where it stands. The screen context is read afresh for every
// position: a calibration step can run inside the yield. The game window is looked at before
// every read: moved while the menu opened or the scan yielded, the menu moved with it.
MenuOptionFound FindMenuOption(
    MainForm& main, ScreenCopy& screen, const MainForm::StopWatch& stop, const GamePoint& hit) {
  if (!FollowGame(main)) return {MenuOption::StopRan, {}};
  const RunState& run = main.Run();
  const Probe below = ProbeNow(run, hit);
  if (ShowsMenuOption(run.ScreenDC, below)) return {MenuOption::BelowTheHit, below};

  for (std::int32_t scanDx = -MenuScanHalfWidthPx; scanDx <= MenuScanHalfWidthPx; ++scanDx) {
    screen.Yielded(forms::DoEvents());
    if (stop.StopRan()) return {MenuOption::StopRan, below};
    // The scan reads the live screen: moved in the yield, the menu moved with the window.
    if (!FollowGame(main)) return {MenuOption::StopRan, below};
    const Probe position = ProbeNow(run, Moved(hit, scanDx, 0));
    if (ShowsMenuOption(run.ScreenDC, position)) return {MenuOption::ElsewhereOnTheRow, position};
  }
  return {MenuOption::NotOnTheRow, below};
}

// Mine: click the option below the position that showed it, follow the rock to the hit, turn
// the camera a little, show the inventory.
// The input guard may stop the run before any of these inputs; nothing follows then.
void MineAtOption(MainForm& main, Probe option, const GamePoint& hit) {
  RunState& run = main.Run();
  const GamePoint optionPoint = HoldGamePoint(
      run, {option.x + MenuProbeOffset.dx, option.y + MenuProbeOffset.dy});
  if (!MoveCursor(main, optionPoint)) return;
  orv::Sleep(OptionPauseMs);
  if (!main.LeftClick()) return;
  // A rock mined, as far as the run can tell: the run is getting somewhere.
  run.LastRockMinedMs = GetTickCount();
  ++run.OptionClicksSinceFull;
  run.RockPt = WhereNow(run, hit);
  if (!main.Spin(CameraTurnAfterMineMs)) return;
  main.ClickINV();
}

// A run that goes nowhere stops with its reason: the bag has not read full for three bags'
// worth of option clicks, or no rock was mined for the longest a rock takes to come back.
bool StoppedGoingNowhere(MainForm& main) {
  const RunState& run = main.Run();
  if (run.OptionClicksSinceFull >= NeverFullOptionClicks) {
    main.StopOrveling(NeverFullNotice);
    return true;
  }
  if (GetTickCount() - run.LastRockMinedMs >= NoRockStopMs) {
    main.StopOrveling(NoRockMinedNotice);
    return true;
  }
  return false;
}

}  // namespace

void MainForm::MiningTick() {
  // The game window where the run last saw it (followed if it moved) before its pixel is read.
  if (!FollowGame(*this)) return;
  if (InventoryFull()) {
    HandOverToDropping(*this);
    return;
  }
  if (StoppedGoingNowhere(*this)) return;

  const StopWatch stop(*this);
  ScreenCopy& screen = searchCopy_;
  screen.ScreenChanged();  // whatever ran between ticks may have changed it
  for (const PixelOffset& probe : SearchProbes()) {
    screen.Yielded(forms::DoEvents());
    if (!MainTimer1.Enabled() || stop.StopRan()) return;  // stopped while yielding

    // RockPt, RockColor and ScreenDC are read afresh for every probe: a calibration step can run
    // inside the yield.
    Probe at = ProbeAround(run_.RockPt, probe);
    const std::uint64_t copiesBefore = screen.Copies();
    const ScreenPoint shiftBefore = run_.GameShift;
    Colorref pixel = screen.Pixel(run_.ScreenDC, SearchDiskAround(run_.RockPt), at.x, at.y);
    // A fresh copy of the screen: is the game window still where the run holds its points?
    // Moved, the copy shows it at its new place: the probe is read again there.
    if (screen.Copies() != copiesBefore) {
      if (!FollowGame(*this)) return;
      if (!(run_.GameShift == shiftBefore)) {
        at = ProbeAround(run_.RockPt, probe);
        pixel = screen.Pixel(run_.ScreenDC, SearchDiskAround(run_.RockPt), at.x, at.y);
      }
    }
    NoteScreenRead(run_, {at.x, at.y}, pixel);
    if (pixel != run_.RockColor) continue;

    const GamePoint hit = HoldGamePoint(run_, {at.x, at.y});
    if (!OpenMenuOnHit(*this, screen, hit)) return;
    const MenuOptionFound option = FindMenuOption(*this, screen, stop, hit);
    if (option.where == MenuOption::StopRan) return;  // nothing clicked once the notice is up
    // No option on the row: the menu stays open and the cursor on the hit.
    if (option.where == MenuOption::NotOnTheRow) continue;
    MineAtOption(*this, option.at, hit);
    return;
  }

  // Nothing found within reach: turn the camera further; the next tick searches around the
  // same RockPt.
  if (!Spin(CameraTurnAfterMissMs)) return;
  ClickINV();
}

}  // namespace orv
