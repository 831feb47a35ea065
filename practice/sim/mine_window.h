// The practice mine's window on the simulated desktop: a window of the mine's own process whose
// inside is the scene, at the place the test opens it and wherever the user drags it. The
// desktop moves the window; this tells the scene, so the picture and the input move with it.
#pragma once

#include "platform/sim/sim_desktop.h"
#include "practice/sim/practice_scene.h"

namespace orv::practice {

class MineWindow {
 public:
  // Opens the window with its inside's top-left at `at` (the whole model's size).
  MineWindow(sim::SimDesktop& desktop, PracticeScene& scene, ScreenPoint at);

  Hwnd Handle() const { return window_; }
  ScreenPoint Origin() const { return scene_.Origin(); }
  PixelRect Rect() const { return scene_.WindowRect(); }
  // A point of the model where it lies on the screen now.
  ScreenPoint OnScreen(ScreenPoint modelPoint) const { return scene_.OnScreen(modelPoint); }

  // The user drags the window: its inside's top-left to `at`, or by (dx, dy).
  void MoveTo(ScreenPoint at);
  void MoveBy(std::int32_t dx, std::int32_t dy);

 private:
  sim::SimDesktop& desktop_;
  PracticeScene& scene_;
  Hwnd window_ = 0;
};

}  // namespace orv::practice
