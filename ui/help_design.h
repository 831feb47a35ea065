// The help window's design: "Tessik's Orveler: HELP", four page frames on one spot, each with
// its text box, the two pictures on page 2, the page buttons and the page label, in twips.
#pragma once

#include "platform/forms/design.h"

namespace orv {

const forms::FormDesign& HelpDesign();

}  // namespace orv
