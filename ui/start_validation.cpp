#include "ui/start_validation.h"

#include "forms/numbers.h"

namespace orv {
namespace {

constexpr double MillisecondsPerSecond = 1000.0;

}  // namespace

StartFailure ValidateStart(std::string_view pickaxesText, std::string_view clicksPerSecondText) {
  const double pickaxes = forms::Val(pickaxesText);
  if (pickaxes > MaxPickaxes) return StartFailure::TooManyPicks;
  if (pickaxes < MinPickaxes) return StartFailure::TooFewPicks;
  const double clicksPerSecond = forms::Val(clicksPerSecondText);
  if (clicksPerSecond > MaxClicksPerSecond) return StartFailure::TooManyClicksPerSecond;
  if (clicksPerSecond < MinClicksPerSecond) return StartFailure::TooFewClicksPerSecond;
  return StartFailure::None;
}

std::int32_t MiningIntervalMs(std::string_view clicksPerSecondText) {
  return forms::CLng(MillisecondsPerSecond / forms::Val(clicksPerSecondText));
}

}  // namespace orv
