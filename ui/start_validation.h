// The checks the Start button makes before a run, as a plain computation over the two boxes'
// texts, so that every text a user can type is checked the same way in tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

// The numbers a run accepts, both bounds included; fractions within them pass.
constexpr double MinPickaxes = 1.0;
constexpr double MaxPickaxes = 14.0;
constexpr double MinClicksPerSecond = 1.0;
constexpr double MaxClicksPerSecond = 9.0;

enum class StartFailure {
  None,
  TooManyPicks,            // pickaxes > 14
  TooFewPicks,             // pickaxes < 1
  TooManyClicksPerSecond,  // clicks per second > 9
  TooFewClicksPerSecond,   // clicks per second < 1
};

// The first failing check, in the order the Start button makes them.
StartFailure ValidateStart(std::string_view pickaxesText, std::string_view clicksPerSecondText);

// MainTimer1's interval for a valid clicks-per-second text: 1000 / clicks, ties to even.
std::int32_t MiningIntervalMs(std::string_view clicksPerSecondText);

}  // namespace orv
