// The main window's design: "Orveler by Tessik", its frames, labels, two number boxes and the
// Start and HELP! buttons, in twips; and the names by which the code reaches its controls and
// timers.
#pragma once

#include <string_view>

#include "platform/design.h"

namespace orv {

// The controls the code reads or hears from.
constexpr std::string_view PickaxesBox = "Text2";         // pickaxes kept in the first slots
constexpr std::string_view ClicksPerSecondBox = "Text3";  // the mining ticks' rate
constexpr std::string_view StartButton = "Command1";
constexpr std::string_view HelpButton = "Command2";

// The four timers of the window, one per phase.
constexpr std::string_view MiningTimerName = "MainTimer1";
constexpr std::string_view DropTimerName = "MainTimer2";
constexpr std::string_view RockSampleTimerName = "Subtimer1";
constexpr std::string_view InventorySampleTimerName = "Subtimer2";

const forms::FormDesign& MainDesign();

}  // namespace orv
