// The synthetic input main sends to the game: clicks at the cursor, the camera turn on the Left
// arrow, and the click on the inventory icon. No result of a platform call is looked at; each
// input is sent only once the input guard has let it through.
#include "engine/input_guard.h"
#include "engine/main_form.h"
#include "engine/waits.h"
#include "forms/numbers.h"
#include "platform/windows_api.h"

namespace orv {
namespace {

// The game turns its camera while the Left arrow is held; sent without the extended-key flag.
constexpr std::uint8_t CameraTurnKey = VK_LEFT;
constexpr std::uint8_t NoScanCode = 0;
constexpr std::uint32_t KeyPressFlags = 0;

void MouseButtonEvent(std::uint32_t flags) { mouse_event(flags, 0, 0, 0, 0); }

}  // namespace

bool MainForm::LeftClick() {
  if (!MaySendClick(*this)) return false;
  MouseButtonEvent(MOUSEEVENTF_LEFTDOWN);
  MouseButtonEvent(MOUSEEVENTF_LEFTUP);
  return true;
}

bool MainForm::RightClick() {
  if (!MaySendClick(*this)) return false;
  MouseButtonEvent(MOUSEEVENTF_RIGHTDOWN);
  MouseButtonEvent(MOUSEEVENTF_RIGHTUP);
  return true;
}

bool MainForm::Spin(double milliseconds) {
  // Whole milliseconds, ties to even; a negative (or NaN) duration holds the key for 0 ms and a
  // huge one saturates, so the wait is always bounded. Press, wait and release always run in
  // full: nothing between them can return early.
  const std::int32_t holdMs = forms::CLng(milliseconds);
  const std::int32_t boundedHoldMs = holdMs < 0 ? 0 : holdMs;
  // The key goes to whichever window has the keyboard.
  if (!MaySendKey(*this)) return false;
  keybd_event(CameraTurnKey, NoScanCode, KeyPressFlags, 0);
  orv::Sleep(boundedHoldMs);
  keybd_event(CameraTurnKey, NoScanCode, KEYEVENTF_KEYUP, 0);
  return true;
}

bool MainForm::ClickINV() {
  if (!MoveCursor(*this, HoldGamePoint(run_, run_.InvPt))) return false;
  orv::Sleep(InventoryClickPauseMs);
  return LeftClick();
}

}  // namespace orv
