// The checks the Start button makes before a run, as a plain computation over the two boxes'
// texts, so that every text a user can type is checked the same way in tests.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

// The numbers a run accepts, both bounds included; fractions within them pass. The fewest
// pickaxes is also the least the hand-over to dropping takes from the box during a run.
constexpr std::int16_t MinPickaxes = 1;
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

// The numbers Start read from the two boxes, and the first check that failed. The clicks per
// second are read only once the pickaxes have passed; 0 until then.
struct StartNumbers {
  StartFailure failure = StartFailure::None;
  double pickaxes = 0.0;
  double clicksPerSecond = 0.0;
};

// The checks in the order the Start button makes them, up to the first that fails.
StartNumbers ValidateStart(std::string_view pickaxesText, std::string_view clicksPerSecondText);

// MainTimer1's interval for a valid number of clicks per second: 1000 / clicks, ties to even.
std::int32_t MiningIntervalMs(double clicksPerSecond);

}  // namespace orv
