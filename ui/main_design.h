// The main window's design: "Orveler by Tessik", its frames, labels, two number boxes and the
// Start and HELP! buttons, in twips.
#pragma once

#include "platform/forms/design.h"

namespace orv {

const forms::FormDesign& MainDesign();

}  // namespace orv
