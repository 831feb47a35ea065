// A scene that sees every input landing on the practice mine before the mine does, and checks
// where the program's clicks go in the side panel: never on a pickaxe, a right click in the
// inventory only on a slot point after the pickaxes, a left click there only on the drop option
// of the slot right-clicked just before, and otherwise only the bag icon's buckle. The Left
// arrow's press must be followed by its release before any other input. Every button the program
// presses or releases must land where the mine's window lies, in front of every other window.
// The mine's window may move: the clicks are judged in the mine's own coordinates.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/sim/scene.h"
#include "practice/sim/practice_scene.h"

namespace orv::soak {

class CheckingScene final : public sim::Scene {
 public:
  // `fail` is told each broken rule.
  CheckingScene(practice::PracticeScene& inner, std::function<void(std::string)> fail);

  // The geometry the clicks are checked against, in the mine's coordinates: the buckle the tool
  // was calibrated on and the pickaxe count it works with.
  void Expect(ScreenPoint buckle, int pickaxes);
  // Input the scripted user makes on the game itself is not the program's and is not checked.
  void SetUserActing(bool acting) { userActing_ = acting; }
  // Told of every mouse button the program presses, after the checks, so that a scripted user
  // can time a key press into what follows the click (the menu scan, the drop tick).
  using ButtonWatcher =
      std::function<void(sim::MouseButton button, ScreenPoint at, std::uint64_t nowUs)>;
  void WatchProgramButtons(ButtonWatcher watcher) { buttonWatcher_ = std::move(watcher); }

  // Says what lies at a point of the screen instead of the mine's window (empty: the mine).
  using WindowAt = std::function<std::string(ScreenPoint at)>;
  void WatchWindows(WindowAt windowAt) { windowAt_ = std::move(windowAt); }

  std::uint64_t SlotRightClicks() const { return slotRightClicks_; }
  std::uint64_t DropOptionClicks() const { return dropOptionClicks_; }

  void OnMouseButton(
      sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) override;
  void OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) override;
  void OnCursorMove(ScreenPoint to, std::uint64_t nowUs) override;
  void AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) override;
  std::optional<std::uint64_t> NextChangeUs(std::uint64_t nowUs) const override;

 private:
  void CheckButtonDown(sim::MouseButton button, ScreenPoint at);
  void CheckNotInsideCameraTurn(const char* what);

  practice::PracticeScene& inner_;
  std::function<void(std::string)> fail_;
  std::optional<ScreenPoint> buckle_;
  int pickaxes_ = 0;
  ButtonWatcher buttonWatcher_;
  WindowAt windowAt_;
  bool userActing_ = false;
  bool leftArrowDown_ = false;
  int lastSlotRightClicked_ = -1;  // until the next button press of the program
  std::uint64_t slotRightClicks_ = 0;
  std::uint64_t dropOptionClicks_ = 0;
};

}  // namespace orv::soak
