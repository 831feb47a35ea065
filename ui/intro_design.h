// The terms window's design: "Orveler by Tessik", the notice box, "I Agree", "Quit" and the
// trademark line, in twips; and the names by which the code reaches its controls.
#pragma once

#include <string_view>

#include "platform/design.h"

namespace orv {

// The controls the code fills or hears from.
constexpr std::string_view NoticeBox = "Text1";
constexpr std::string_view AgreeButton = "Command1";
constexpr std::string_view QuitButton = "Command2";

const forms::FormDesign& IntroDesign();

}  // namespace orv
