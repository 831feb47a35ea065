#include "platform/design_geometry.h"

#include "platform/rounding.h"

namespace orv::forms {

std::int32_t TwipsToPixels(float twips, float twipsPerPixel) {
  return RoundHalfEvenSaturating<std::int32_t>(static_cast<double>(twips / twipsPerPixel));
}

int FindControl(const FormDesign& design, std::string_view name, std::int16_t index) {
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    if (design.controls[i].name == name && design.controls[i].index == index)
      return static_cast<int>(i);
  }
  return NoControl;
}

int FindContainer(const FormDesign& design, const ControlDesign& control) {
  if (control.container.empty()) return NoControl;
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    const ControlDesign& frame = design.controls[i];
    if (frame.kind == ControlKind::Frame && frame.name == control.container &&
        frame.index == control.containerIndex)
      return static_cast<int>(i);
  }
  return NoControl;
}

PixelRect ControlRectPx(
    const FormDesign& design, std::size_t index, float twipsPerPixelX, float twipsPerPixelY) {
  std::int32_t left = 0, top = 0;
  for (int c = static_cast<int>(index); c != NoControl;
       c = FindContainer(design, design.controls[static_cast<std::size_t>(c)])) {
    const ControlDesign& level = design.controls[static_cast<std::size_t>(c)];
    left += TwipsToPixels(static_cast<float>(level.leftTw), twipsPerPixelX);
    top += TwipsToPixels(static_cast<float>(level.topTw), twipsPerPixelY);
  }
  const ControlDesign& control = design.controls[index];
  return PixelRect{
      left, top, left + TwipsToPixels(static_cast<float>(control.widthTw), twipsPerPixelX),
      top + TwipsToPixels(static_cast<float>(control.heightTw), twipsPerPixelY)};
}

PixelRect ClientRectPx(const FormDesign& design, float twipsPerPixelX, float twipsPerPixelY) {
  const std::int32_t left = TwipsToPixels(static_cast<float>(design.leftTw), twipsPerPixelX);
  const std::int32_t top = TwipsToPixels(static_cast<float>(design.topTw), twipsPerPixelY);
  return PixelRect{
      left, top, left + TwipsToPixels(static_cast<float>(design.clientWidthTw), twipsPerPixelX),
      top + TwipsToPixels(static_cast<float>(design.clientHeightTw), twipsPerPixelY)};
}

}  // namespace orv::forms
