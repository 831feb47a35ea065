// The practice mine on the simulated desktop: input that lands on the screen goes to the model,
// and the model's changed rectangles are copied into the desktop's framebuffer as time moves on.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/sim/scene.h"
#include "practice/model/practice_model.h"

namespace orv::practice {

// On the simulated desktop the mine is a program of its own: the process its window (which a
// test opens over the whole screen) belongs to.
inline constexpr std::uint32_t PracticeMineProcessId = 0x0D00;

class PracticeScene final : public sim::Scene {
 public:
  explicit PracticeScene(const PracticeOptions& options) : model_(options) {}

  PracticeModel& Model() {
    quietUntilUs_ = 0;  // whoever changes the model may have made something due or dirty
    return model_;
  }
  const PracticeModel& Model() const { return model_; }

  void OnMouseButton(
      sim::MouseButton button, bool down, ScreenPoint at, std::uint64_t nowUs) override;
  void OnKey(std::uint8_t vk, bool down, std::uint32_t flags, std::uint64_t nowUs) override;
  void OnCursorMove(ScreenPoint to, std::uint64_t nowUs) override;
  void AdvanceTo(std::uint64_t nowUs, sim::Framebuffer& screen) override;
  std::optional<std::uint64_t> NextChangeUs(std::uint64_t nowUs) const override;

 private:
  PracticeModel model_;
  // Until this time nothing of the model falls due and nothing waits to be painted, so the
  // desktop's calls before every read and every step of its clock can return at once. Input
  // and outside access to the model end the quiet.
  std::uint64_t quietUntilUs_ = 0;
};

}  // namespace orv::practice
