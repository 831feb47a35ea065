// Everything that passes from one handler of the engine to the next: the main window's engine
// object owns it, zero when the window is made and never reset. A value stays until a handler
// overwrites it, also from one run to the next.
#pragma once

#include <cstdint>

#include "platform/win_types.h"

namespace orv {

struct RunState {
  std::int16_t DropSlot = 0;      // next inventory slot to drop, 0..27
  Colorref RockColor = 0;         // colour sampled at calibration step one
  ScreenPoint RockPt;             // centre of the rock search
  ScreenPoint InvPt;              // the inventory icon's bag buckle
  std::int32_t FullCheckX = 0;    // InvPt.x + 63
  std::int32_t FullCheckY = 0;    // InvPt.y + 262
  Colorref EmptyColor = 0;        // colour at the full-check point at calibration step two
  Hdc ScreenDC = 0;               // device context of the whole screen for the engine's reads
  std::int16_t PickaxeCount = 0;  // the pickaxe count Start accepted for this run, 1..14

  // The game window step one found under the rock, and where its inside lay then: step two
  // must find the buckle on the same window.
  Hwnd RockWindow = 0;
  PixelRect RockWindowClient;
  // The game's top-level window that both steps found, its process (0 when not known) and its
  // inside on the screen as the run last saw it. 0 while no step two has bound a window: only
  // a run that no calibration began, and nothing is checked against a window then.
  Hwnd GameWindow = 0;
  std::uint32_t GameProcessId = 0;
  PixelRect GameClient;
  // How far every point the run holds has moved with the game window since step two.
  ScreenPoint GameShift;

  // Where the engine last meant the cursor to be (moved with the game window) and where the
  // cursor then was: a target near a corner of a monitor is not the user pushing the mouse there.
  ScreenPoint CursorAimedAt;
  ScreenPoint CursorLandedAt;
  bool CursorPut = false;
  // The game window moved after the cursor was put: the next click puts it again first.
  bool CursorLeftBehind = false;

  // Since when the screen's pixels (on a monitor), and the cursor, have read as unreadable.
  bool PixelsUnreadable = false;
  std::uint32_t PixelsUnreadableSinceMs = 0;
  bool CursorUnreadable = false;
  std::uint32_t CursorUnreadableSinceMs = 0;

  // How a run is getting on: when it last mined a rock (or began), how many menu options it
  // has clicked since the bag last read full (or since it began), and how many drop passes in
  // a row ended with the last slot still full.
  std::uint32_t LastRockMinedMs = 0;
  std::int32_t OptionClicksSinceFull = 0;
  std::int32_t PassesEndedFull = 0;
};

// The engine's phase is which of main's four timers is enabled; there is no phase variable.
enum class Phase { Idle, AwaitRockSample, AwaitInventorySample, Mining, Dropping };

}  // namespace orv
