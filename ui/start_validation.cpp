/*
 * Checks the Start button's two numbers and converts the click rate into a timer interval;
 * MiningIntervalMs relies on a rate that ValidateStart has passed.
 */
#include "ui/start_validation.h"

#include "forms/numbers.h"

namespace orv {
namespace {

constexpr double MillisecondsPerSecond = 1000.0;

// Works on a copy, so the numbers read so far survive: pickaxes "15" gives 15, clicks 0 and
// TooManyPicks.
StartNumbers Failed(StartNumbers read, StartFailure failure) {
  read.failure = failure;
  return read;
}

}  // namespace

StartNumbers ValidateStart(std::string_view pickaxesText, std::string_view clicksPerSecondText) {
  StartNumbers read;
  read.pickaxes = forms::Val(pickaxesText);
  if (read.pickaxes > MaxPickaxes) return Failed(read, StartFailure::TooManyPicks);
  if (read.pickaxes < MinPickaxes) return Failed(read, StartFailure::TooFewPicks);
  read.clicksPerSecond = forms::Val(clicksPerSecondText);
  if (read.clicksPerSecond > MaxClicksPerSecond)
    return Failed(read, StartFailure::TooManyClicksPerSecond);
  if (read.clicksPerSecond < MinClicksPerSecond)
    return Failed(read, StartFailure::TooFewClicksPerSecond);
  return read;
}

// Accepted rates give 1000 ms (1 click) down to 111 ms (9 clicks, from 111.1); zero must not reach
// the division.
std::int32_t MiningIntervalMs(double clicksPerSecond) {
  return forms::CLng(MillisecondsPerSecond / clicksPerSecond);
}

}  // namespace orv
