// The drop tick, MainTimer2's Timer event: one inventory slot per tick, from the first slot
// after the pickaxes to the last, each right-clicked and then its menu's drop option clicked;
// when the last slot reads as empty or the pass is through, mining resumes.
#include "engine/input_guard.h"
#include "engine/inventory.h"
#include "engine/main_form.h"
#include "engine/waits.h"
#include "platform/windows_api.h"

namespace orv {

void MainForm::DropTick() {
  RunState& state = run_;

  // Both end conditions are worked out on every tick; the last slot's pixel is read even when
  // the pass is already through.
  const bool passThrough = state.DropSlot > LastInventorySlot;
  const bool lastSlotEmpty = !InventoryFull();
  if (passThrough || lastSlotEmpty) {
    MainTimer2.SetEnabled(false);
    MainTimer1.SetEnabled(true);
    return;
  }

  // The hand-over never starts a pass below slot 1 in a run that Start began; a negative value
  // is still kept on the grid, so that the tick cannot fail on it. From here DropSlot lies in
  // 0..27, so the grid is never left and the step to the next slot cannot overflow.
  if (state.DropSlot < 0) state.DropSlot = 0;

  const std::int32_t column = SlotColumn(state.DropSlot);
  const std::int32_t row = SlotRow(state.DropSlot);
  const ScreenPoint slotPoint = SlotPoint(state.InvPt, state.DropSlot);

  // Every move and click asks the guard first; a stop there ends the tick with the slot as it is.
  if (!MoveCursor(*this, slotPoint.x, slotPoint.y)) return;
  orv::Sleep(SlotMenuPauseMs);
  if (!RightClick()) return;
  orv::Sleep(SlotMenuPauseMs);
  const PixelOffset toDropOption = DropOptionOffset(row, column);
  if (!MoveCursor(*this, slotPoint.x + toDropOption.dx, slotPoint.y + toDropOption.dy)) return;
  if (!LeftClick()) return;  // at once: no pause between reaching the option and clicking it
  orv::Sleep(AfterDropPauseMs);

  state.DropSlot = static_cast<std::int16_t>(state.DropSlot + 1);
}

}  // namespace orv
