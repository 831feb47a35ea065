// The practice mine on the simulated desktop: input that lands on its window goes to the model,
// and the model's changed rectangles are copied into the desktop's framebuffer as time moves on,
// at the window's place. Its origin is where the window's inside begins on the screen: the
// model's (0, 0). Moved, the whole model is painted anew at its new place, and what it no longer
// covers shows the plain desktop.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/sim/scene.h"
#include "practice/model/layout.h"
#include "practice/model/practice_model.h"

namespace orv::practice {

// On the simulated desktop the mine is a program of its own: the process its window belongs to.
inline constexpr std::uint32_t PracticeMineProcessId = 0x0D00;

// The desktop around the mine's window: a colour the mine never paints.
inline constexpr Colorref DesktopColor = Rgb(0, 99, 99);

class PracticeScene final : public sim::Scene {
 public:
  explicit PracticeScene(const PracticeOptions& options) : model_(options) {}

  PracticeModel& Model() {
    quietUntilUs_ = 0;  // whoever changes the model may have made something due or dirty
    return model_;
  }
  const PracticeModel& Model() const { return model_; }

  // Where the model's (0, 0) lies on the screen; (0, 0) until told otherwise.
  void SetOrigin(ScreenPoint origin);
  ScreenPoint Origin() const { return origin_; }
  // The window's inside on the screen, and a point of the model there, or of the screen in the
  // model.
  PixelRect WindowRect() const;
  ScreenPoint OnScreen(ScreenPoint modelPoint) const;
  ScreenPoint InModel(ScreenPoint screenPoint) const;

  void OnMouseButton(
      sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) override;
  void OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) override;
  void OnCursorMove(ScreenPoint to, std::uint64_t nowUs) override;
  void AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) override;
  std::optional<std::uint64_t> NextChangeUs(std::uint64_t nowUs) const override;

 private:
  void PaintModel(const PixelRect& modelRect, sim::Framebuffer& screen);

  PracticeModel model_;
  ScreenPoint origin_{0, 0};
  // The desktop and the whole model are painted at the next step of the clock: at the first,
  // and after every move.
  bool repaintAll_ = true;
  // Until this time nothing of the model falls due and nothing waits to be painted, so the
  // desktop's calls before every read and every step of its clock can return at once. Input
  // and outside access to the model end the quiet.
  std::uint64_t quietUntilUs_ = 0;
};

}  // namespace orv::practice
