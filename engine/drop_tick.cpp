// The drop tick, MainTimer2's Timer event: one inventory slot per tick, from the first slot
// after the pickaxes to the last, each right-clicked and then its menu's drop option clicked;
// when the last slot reads as empty or the pass is through, mining resumes.
#include "engine/game_window.h"
#include "engine/input_guard.h"
#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/run_limits.h"
#include "engine/waits.h"
#include "ui/main_messages.h"
#include "platform/invariant.h"
#include "platform/windows_api.h"
#include "ui/start_validation.h"

namespace orv {

namespace {

// The pass is over. One that left the last slot full counts against the run: twice in a row,
// and the ore is not being dropped (the drop option is not where the run clicks, say), so the
// run stops rather than mine and pass again for ever. True: stopped.
bool StoppedWithTheOreKept(MainForm& main, bool lastSlotEmpty) {
  RunState& run = main.Run();
  run.PassesEndedFull = lastSlotEmpty ? 0 : run.PassesEndedFull + 1;
  if (run.PassesEndedFull < FullAfterPassesStop) return false;
  main.StopOrveling(OreNotDroppedNotice);
  return true;
}

}  // namespace

void MainForm::DropTick() {
  RunState& state = run_;

  // The game window where the run last saw it (followed if it moved) before its pixel is read.
  if (!FollowGame(*this)) return;
  // Both end conditions are worked out on every tick; the last slot's pixel is read even when
  // the pass is already through.
  const bool passThrough = state.DropSlot > LastInventorySlot;
  const bool lastSlotEmpty = !InventoryFull();
  if (passThrough || lastSlotEmpty) {
    MainTimer2.SetEnabled(false);
    if (StoppedWithTheOreKept(*this, lastSlotEmpty)) return;
    MainTimer1.SetEnabled(true);
    return;
  }

  // The hand-over starts a pass at the pickaxe count, at least one (a box that holds less
  // gives the count Start accepted), so from here DropSlot lies in 1..27: the grid is never
  // left and the step to the next slot cannot overflow.
  ORV_INVARIANT(state.DropSlot >= MinPickaxes, "a drop pass starts after the pickaxes");

  const std::int32_t column = SlotColumn(state.DropSlot);
  const std::int32_t row = SlotRow(state.DropSlot);
  const GamePoint slotPoint = HoldGamePoint(state, SlotPoint(state.InvPt, state.DropSlot));

  // Every move and click asks the guard first; a stop there ends the tick with the slot as it is.
  // The slot and its option move with the game window, should it move between the inputs.
  if (!MoveCursor(*this, slotPoint)) return;
  orv::Sleep(SlotMenuPauseMs);
  if (!RightClick()) return;
  orv::Sleep(SlotMenuPauseMs);
  const PixelOffset toDropOption = DropOptionOffset(row, column);
  if (!MoveCursor(*this, Moved(slotPoint, toDropOption.dx, toDropOption.dy))) return;
  if (!LeftClick()) return;  // at once: no pause between reaching the option and clicking it
  orv::Sleep(AfterDropPauseMs);

  state.DropSlot = static_cast<std::int16_t>(state.DropSlot + 1);
}

}  // namespace orv
