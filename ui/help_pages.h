// The four pages of the guide, as they stand in the help window's text boxes: lines joined by
// CR LF, each page ending with CR LF.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orv {

constexpr std::int16_t HelpPageCount = 4;

// Page 1 (index 0): setting up the computer and the game; page 2: starting and stopping a run,
// above the two pictures; pages 3 and 4: common problems.
extern const std::array<std::string_view, HelpPageCount> HelpPageTexts;

}  // namespace orv
