// The main window's run state as a test needs it: what Start and the two calibration steps
// would have left, and the few things a run changes on its way. Tests write the run state only
// through these, and read it through MainForm::Run().
#pragma once

#include <cstdint>

#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/run_state.h"
#include "platform/sim/framebuffer.h"
#include "platform/win_types.h"
#include "platform/windows_api.h"

namespace orv::testing {

// The process of the game's window that the engine tests open over the whole screen.
constexpr std::uint32_t GameProcessId = 0x0B00;

// The full-check point that step two derives from a buckle.
inline ScreenPoint FullCheckPointOf(ScreenPoint buckle) {
  return {buckle.x + FullCheckOffset.dx, buckle.y + FullCheckOffset.dy};
}

// Where the inventory's full check of this window's run reads.
inline ScreenPoint FullCheckPoint(const MainForm& main) {
  return {main.Run().FullCheckX, main.Run().FullCheckY};
}

// The last slot's pixel where this window's run reads it, as the game now shows it.
inline void PaintFullCheckPoint(sim::Framebuffer& screen, const MainForm& main, Colorref color) {
  const ScreenPoint point = FullCheckPoint(main);
  screen.Set(point.x, point.y, color);
}

// What the samples of both steps and Start's pickaxe count hold.
struct Calibration {
  ScreenPoint rock{};
  Colorref rockColor = 0;
  ScreenPoint buckle{};
  Colorref emptyColor = 0;
  Hdc screenDC = 0;  // 0: the context the window's Load took stays
  std::int16_t pickaxes = 0;
  Hwnd game = 0;  // 0: no game window known, nothing is checked
  std::uint32_t gameProcessId = 0;
};

inline void Calibrate(MainForm& main, const Calibration& c) {
  RunState& run = main.Run();
  if (c.screenDC != 0) run.ScreenDC = c.screenDC;
  run.RockPt = c.rock;
  run.RockColor = c.rockColor;
  run.InvPt = c.buckle;
  const ScreenPoint fullCheck = FullCheckPointOf(c.buckle);
  run.FullCheckX = fullCheck.x;
  run.FullCheckY = fullCheck.y;
  run.EmptyColor = c.emptyColor;
  run.PickaxeCount = c.pickaxes;
  run.GameWindow = c.game;
  run.GameProcessId = c.gameProcessId;
  // Both steps found the game window where it lies now.
  run.RockWindow = c.game;
  run.GameClient = {};
  if (c.game != 0) GetClientRectOnScreen(c.game, &run.GameClient);
  run.RockWindowClient = run.GameClient;
  run.GameShift = {};
  run.LastRockMinedMs = GetTickCount();
  run.OptionClicksSinceFull = 0;
  run.PassesEndedFull = 0;
}

// What step one leaves for step two: the rock sampled on this window, where it lies now.
inline void RockSampledOn(MainForm& main, Hwnd window) {
  RunState& run = main.Run();
  run.RockWindow = window;
  run.RockWindowClient = {};
  GetClientRectOnScreen(window, &run.RockWindowClient);
}

// The slot the drop pass drops next, as the hand-over sets it.
inline void SetDropSlot(MainForm& main, std::int16_t slot) { main.Run().DropSlot = slot; }

// The pickaxe count Start accepted for the run.
inline void SetAcceptedPickaxes(MainForm& main, std::int16_t pickaxes) {
  main.Run().PickaxeCount = pickaxes;
}

// The rock's point, as a step one run meanwhile would move it.
inline void SetRockPoint(MainForm& main, ScreenPoint rock) { main.Run().RockPt = rock; }

// The screen context the run reads through, as a step two run meanwhile would replace it.
inline void SetScreenContext(MainForm& main, Hdc dc) { main.Run().ScreenDC = dc; }

// No game window known, as before any step two found one.
inline void ForgetGameWindow(MainForm& main) {
  main.Run().GameWindow = 0;
  main.Run().GameProcessId = 0;
}

}  // namespace orv::testing
