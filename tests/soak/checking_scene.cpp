/*
 * Judges each mouse, key and cursor event before handing it on to the wrapped mine, which receives
 * it even when a rule was broken. Broken rules go to the fail callback as text, so one event can
 * report several. Button presses are turned into the mine's coordinates and compared with the
 * geometry from Expect, and a right click on a slot is remembered to judge the next press.
 */
#include "checking_scene.h"

#include <cstdlib>
#include <utility>

#include "practice/model/layout.h"

namespace orv::soak {
namespace {

using practice::PanelContentRect;
using practice::SlotCount;
using practice::SlotRect;

// Where the drop option of a slot's menu lies from the slot point, by row and column.
ScreenPoint DropOptionPoint(ScreenPoint buckle, int slot) {
  const ScreenPoint p = practice::SlotPoint(buckle, slot);
  const int row = slot / practice::SlotColumns;
  const int column = slot % practice::SlotColumns;
  // The option sits closer to the slot point in row 5 and above it in row 6: a row 5 slot point of
  // (900, 600) gives (877, 616).
  if (row == 5) return {p.x - 23, p.y + 16};
  if (row == 6 && column == 0) return {p.x + 5, p.y - 19};
  if (row == 6) return {p.x - 43, p.y - 28};
  return {p.x - 24, p.y + 41};
}

std::string PointText(ScreenPoint p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

CheckingScene::CheckingScene(practice::PracticeScene& inner, std::function<void(std::string)> fail)
    : inner_(inner), fail_(std::move(fail)) {}

void CheckingScene::Expect(ScreenPoint buckle, int pickaxes) {
  buckle_ = buckle;
  pickaxes_ = pickaxes;
}

void CheckingScene::CheckNotInsideCameraTurn(const char* what) {
  if (leftArrowDown_) fail_(std::string(what) + " reached the game while the Left arrow is held");
}

void CheckingScene::CheckButtonDown(sim::MouseButton button, ScreenPoint onScreen) {
  const ScreenPoint at = inner_.InModel(onScreen);
  const int lastRightClicked = lastSlotRightClicked_;
  // Forgotten before any return, so every checked press ends the pairing: a right click on a slot,
  // then a click on a rock, leaves a following left click on the drop option unpaired.
  lastSlotRightClicked_ = -1;
  if (!buckle_) return;
  const ScreenPoint b = *buckle_;
  const bool right = button == sim::MouseButton::Right;
  // No return after a failure here, so a right click on a pickaxe slot can also be reported below
  // as off every slot point.
  for (int slot = 0; slot < pickaxes_; ++slot) {
    if (Contains(SlotRect(b, slot), at)) {
      fail_(
          std::string(right ? "right" : "left") + " click on pickaxe slot " + std::to_string(slot) +
          " at " + PointText(at));
    }
  }
  if (at.x < practice::SidePanel.left) return;  // the game view: rocks and their menus

  if (!Contains(PanelContentRect(b), at)) {
    // Outside the inventory the program clicks the bag icon only, with the left button.
    if (right || at != b)
      fail_("click in the side panel off the inventory and off the buckle at " + PointText(at));
    return;
  }
  if (right) {
    for (int slot = pickaxes_; slot < SlotCount; ++slot) {
      // The match is exact to the pixel; with 4 pickaxes the first point accepted is slot 4's.
      if (at == practice::SlotPoint(b, slot)) {
        lastSlotRightClicked_ = slot;
        ++slotRightClicks_;
        return;
      }
    }
    fail_(
        "right click in the inventory off every slot point after the pickaxes at " + PointText(at));
    return;
  }
  if (lastRightClicked < 0) {
    fail_(
        "left click in the inventory at " + PointText(at) +
        " without a slot right-clicked just before");
  } else if (at != DropOptionPoint(b, lastRightClicked)) {
    fail_(
        "left click in the inventory at " + PointText(at) + ", not on the drop option of slot " +
        std::to_string(lastRightClicked));
  } else {
    ++dropOptionClicks_;
  }
}

void CheckingScene::OnMouseButton(
    sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) {
  // Releases are checked for the camera turn and the window under them, but only presses are
  // judged by position.
  if (!userActing_) {
    CheckNotInsideCameraTurn("a mouse button");
    if (windowAt_) {
      const std::string there = windowAt_(at);
      if (!there.empty()) {
        fail_(
            std::string(down ? "a button pressed" : "a button released") + " at " + PointText(at) +
            " on " + there + ", not on the mine's window");
      }
    }
    if (down) CheckButtonDown(button, at);
  }
  inner_.OnMouseButton(button, down, at, nowUs);
  // Called after the mine has handled the press, so the watcher finds its effects in place.
  if (!userActing_ && down && buttonWatcher_) buttonWatcher_(button, at, nowUs);
}

void CheckingScene::OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) {
  // The Left arrow is tracked whoever sends it, the scripted user included.
  if (vk == VK_LEFT) {
    if (down && leftArrowDown_) fail_("the Left arrow pressed again while held");
    if ((flags & KEYEVENTF_EXTENDEDKEY) != 0) fail_("the Left arrow sent as an extended key");
    leftArrowDown_ = down;
  } else if (!userActing_) {
    CheckNotInsideCameraTurn("a key");
  }
  inner_.OnKey(vk, down, flags, nowUs);
}

void CheckingScene::OnCursorMove(ScreenPoint to, std::uint64_t nowUs) {
  if (!userActing_) CheckNotInsideCameraTurn("a cursor move");
  inner_.OnCursorMove(to, nowUs);
}

// Passing time is not input, so it is allowed while the Left arrow is held.
void CheckingScene::AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) {
  inner_.AdvanceTo(nowUs, screen);
}

std::optional<std::uint64_t> CheckingScene::NextChangeUs(std::uint64_t nowUs) const {
  return inner_.NextChangeUs(nowUs);
}

}  // namespace orv::soak
