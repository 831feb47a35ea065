// The help window's design: "Tessik's Orveler: HELP", four page frames on one spot, each with
// its text box, the two pictures on page 2, the page buttons and the page label, in twips; and
// the names by which the code reaches its controls.
#pragma once

#include <string_view>

#include "platform/design.h"

namespace orv {

// The controls the code turns the pages with: the control arrays of the page frames and their
// text boxes (index = page, 0..3), the two page buttons and the page number.
constexpr std::string_view HelpPageFrame = "HF";
constexpr std::string_view HelpPageText = "Text1";
constexpr std::string_view NextPageButton = "Command1";
constexpr std::string_view PreviousPageButton = "Command2";
constexpr std::string_view PageNumberLabel = "pL";

const forms::FormDesign& HelpDesign();

}  // namespace orv
