// The terms window's design: "Orveler by Tessik", the notice box, "I Agree", "Quit" and the
// trademark line, in twips.
#pragma once

#include "platform/forms/design.h"

namespace orv {

const forms::FormDesign& IntroDesign();

}  // namespace orv
