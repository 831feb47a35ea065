#include "practice/sim/practice_scene.h"

namespace orv::practice {

void PracticeScene::OnMouseButton(
    sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) {
  quietUntilUs_ = 0;
  model_.MouseButton(
      button == sim::MouseButton::Left ? Button::Left : Button::Right, down, at, nowUs);
}

void PracticeScene::OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) {
  quietUntilUs_ = 0;
  model_.Key(vk, down, flags, nowUs);
}

void PracticeScene::OnCursorMove(ScreenPoint to, std::uint64_t nowUs) {
  quietUntilUs_ = 0;
  model_.CursorMove(to, nowUs);
}

void PracticeScene::AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) {
  if (nowUs < quietUntilUs_) return;
  model_.AdvanceTo(nowUs);
  const std::vector<PixelRect> changed = model_.TakeChangedRects();
  if (!changed.empty()) {
    const std::vector<Colorref>& pixels = model_.Pixels();
    for (const PixelRect& r : changed)
      for (std::int32_t y = r.top; y < r.bottom; ++y)
        for (std::int32_t x = r.left; x < r.right; ++x)
          screen.Set(
              x, y,
              pixels[static_cast<std::size_t>(y) * ScreenWidthPx + static_cast<std::size_t>(x)]);
  }
  const auto next = model_.NextChangeUs();
  quietUntilUs_ = next ? *next : UINT64_MAX;
}

std::optional<std::uint64_t> PracticeScene::NextChangeUs(std::uint64_t nowUs) const {
  const auto next = model_.NextChangeUs();
  if (next && *next <= nowUs) return nowUs + 1;  // due but not yet run: as soon as possible
  return next;
}

}  // namespace orv::practice
