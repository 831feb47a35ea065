/*
 * Keeps the desktop's window and the scene's origin in step, so that picture and input share one
 * place.
 */
#include "practice/sim/mine_window.h"

namespace orv::practice {

MineWindow::MineWindow(sim::SimDesktop& desktop, PracticeScene& scene, ScreenPoint at)
    : desktop_(desktop), scene_(scene) {
  // Set first, because WindowRect below is worked out from the origin.
  scene_.SetOrigin(at);
  window_ = desktop_.UserOpenWindow(PracticeMineProcessId, scene_.WindowRect());
}

void MineWindow::MoveTo(ScreenPoint at) {
  desktop_.UserMoveOtherWindow(window_, at.x, at.y);
  scene_.SetOrigin(at);
}

void MineWindow::MoveBy(std::int32_t dx, std::int32_t dy) {
  const ScreenPoint from = Origin();
  MoveTo({from.x + dx, from.y + dy});
}

}  // namespace orv::practice
