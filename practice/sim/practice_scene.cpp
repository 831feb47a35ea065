/*
 * Places the model on the screen by a single offset, subtracted from input and added to painted
 * pixels. AdvanceTo runs the model, paints what changed and notes when the next change is due;
 * until then it returns at once. Input or a move can bring work sooner, so each sets that time
 * back to 0.
 */
#include "practice/sim/practice_scene.h"

namespace orv::practice {

void PracticeScene::SetOrigin(ScreenPoint origin) {
  // The same origin again costs no repaint and leaves the quiet time standing.
  if (origin == origin_) return;
  origin_ = origin;
  repaintAll_ = true;
  quietUntilUs_ = 0;
}

PixelRect PracticeScene::WindowRect() const {
  return {origin_.x, origin_.y, origin_.x + ScreenWidthPx, origin_.y + ScreenHeightPx};
}

ScreenPoint PracticeScene::OnScreen(ScreenPoint modelPoint) const {
  return {modelPoint.x + origin_.x, modelPoint.y + origin_.y};
}

ScreenPoint PracticeScene::InModel(ScreenPoint screenPoint) const {
  return {screenPoint.x - origin_.x, screenPoint.y - origin_.y};
}

// A button outside the window goes to the desktop, not to the mine.
void PracticeScene::OnMouseButton(
    sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) {
  if (!Contains(WindowRect(), at)) return;
  quietUntilUs_ = 0;
  model_.MouseButton(
      button == sim::MouseButton::Left ? Button::Left : Button::Right, down, InModel(at), nowUs);
}

void PracticeScene::OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) {
  quietUntilUs_ = 0;
  model_.Key(vk, down, flags, nowUs);
}

// The mine hears the cursor wherever it goes: leaving the window closes its menus as moving off
// them does.
void PracticeScene::OnCursorMove(ScreenPoint to, std::uint64_t nowUs) {
  quietUntilUs_ = 0;
  // Outside the window the model's point may be negative or past its size.
  model_.CursorMove(InModel(to), nowUs);
}

// The rectangle is in model coordinates: with the origin at (100, 50), model pixel (3, 4) lands on
// screen (103, 54).
void PracticeScene::PaintModel(const PixelRect& r, sim::Framebuffer& screen) {
  const std::vector<Colorref>& pixels = model_.Pixels();
  for (std::int32_t y = r.top; y < r.bottom; ++y)
    for (std::int32_t x = r.left; x < r.right; ++x)
      screen.Set(
          x + origin_.x, y + origin_.y,
          pixels[static_cast<std::size_t>(y) * ScreenWidthPx + static_cast<std::size_t>(x)]);
}

void PracticeScene::AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) {
  if (nowUs < quietUntilUs_) return;
  model_.AdvanceTo(nowUs);
  // Taken even before a full repaint, which covers them; left behind, they would be copied again
  // at the next step.
  const std::vector<PixelRect> changed = model_.TakeChangedRects();
  if (repaintAll_) {
    repaintAll_ = false;
    // The whole screen is cleared first, wiping the window's former place, and the model goes on
    // top.
    screen.Fill(PixelRect{0, 0, screen.Width(), screen.Height()}, DesktopColor);
    PaintModel(PixelRect{0, 0, ScreenWidthPx, ScreenHeightPx}, screen);
  } else {
    for (const PixelRect& r : changed) PaintModel(r, screen);
  }
  const auto next = model_.NextChangeUs();
  // With nothing due, the quiet lasts until input, a move or a call of the non-const Model().
  quietUntilUs_ = next ? *next : UINT64_MAX;
}

std::optional<std::uint64_t> PracticeScene::NextChangeUs(std::uint64_t nowUs) const {
  if (repaintAll_) return nowUs + 1;
  const auto next = model_.NextChangeUs();
  if (next && *next <= nowUs) return nowUs + 1;  // due but not yet run: as soon as possible
  return next;
}

}  // namespace orv::practice
