/*
 * Gathers the current stops afresh on each call, sorts them by tabIndex and steps from the focused
 * control, so a control hidden or disabled since the last move is skipped.
 */
#include "platform/tab_order.h"

#include <algorithm>
#include <vector>

namespace orv::forms {

bool IsTabStop(
    const FormDesign& design, const std::function<bool(std::size_t)>& canTakeFocus,
    std::size_t index) {
  return design.controls[index].tabIndex >= 0 && canTakeFocus(index);
}

int TabStop(
    const FormDesign& design, const std::function<bool(std::size_t)>& canTakeFocus, int from,
    TabMove move) {
  std::vector<int> stops;
  for (std::size_t i = 0; i < design.controls.size(); ++i) {
    if (IsTabStop(design, canTakeFocus, i)) stops.push_back(static_cast<int>(i));
  }
  if (stops.empty()) return NoControl;
  // Stable, because stops is filled in design order and equal tabIndex values must keep it.
  std::stable_sort(stops.begin(), stops.end(), [&](int a, int b) {
    return design.controls[static_cast<std::size_t>(a)].tabIndex <
           design.controls[static_cast<std::size_t>(b)].tabIndex;
  });
  const std::size_t count = stops.size();
  const auto at = std::find(stops.begin(), stops.end(), from);
  if (move == TabMove::First) return stops.front();
  if (at == stops.end()) return move == TabMove::Previous ? stops.back() : stops.front();
  const auto position = static_cast<std::size_t>(at - stops.begin());
  // Adding count before subtracting 1 keeps the unsigned value from going below zero: from
  // position 0 of 3, Previous gives (0 + 3 - 1) % 3 = 2.
  return stops[move == TabMove::Previous ? (position + count - 1) % count : (position + 1) % count];
}

}  // namespace orv::forms
