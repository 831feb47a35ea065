// Where the Tab key takes the focus in a window of the forms runtime, decided once for every
// host: the controls with a tabIndex that can take the focus now, in tabIndex order (equal ones
// in design order), round. A host only says which controls can take the focus and moves the
// focus where this tells it.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/design.h"
#include "platform/design_geometry.h"

namespace orv::forms {

enum class TabMove {
  First,     // the first stop: where the focus goes when no control of the window has it
  Next,      // Tab: the stop after the focused control, the first after the last
  Previous,  // SHIFT+Tab: the stop before it, the last before the first
};

// Whether design.controls[index] is a stop now: it has a tabIndex and can take the focus.
bool IsTabStop(
    const FormDesign& design, const std::function<bool(std::size_t)>& canTakeFocus,
    std::size_t index);

// The index in design.controls of the control the focus moves to from the control at `from`
// (any value when moving to the first stop; from a control that is no stop, Next goes to the
// first stop and Previous to the last); NoControl when no control is a stop.
// canTakeFocus(i) says whether design.controls[i] can take the focus now (shown, enabled, of a
// kind that takes it); that is the host's to know.
int TabStop(
    const FormDesign& design, const std::function<bool(std::size_t)>& canTakeFocus, int from,
    TabMove move);

}  // namespace orv::forms
