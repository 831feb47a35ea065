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
  // The game's top-level window under InvPt at step two, and its process (0 when not known).
  // 0 while no step two has found one (nothing is checked then).
  Hwnd GameWindow = 0;
  std::uint32_t GameProcessId = 0;
  // Where the engine last put the cursor, so that a target near a corner of the screen is not
  // taken for the user pushing the mouse there.
  ScreenPoint CursorPutAt;
  bool CursorPut = false;
};

// The engine's phase is which of main's four timers is enabled; there is no phase variable.
enum class Phase { Idle, AwaitRockSample, AwaitInventorySample, Mining, Dropping };

}  // namespace orv
