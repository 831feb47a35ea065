#include "ui/start_validation.h"

#include "platform/forms/numbers.h"

namespace orv {
namespace {

// The numbers a run accepts, both bounds included; fractions within them pass.
constexpr double MinPickaxes = 1.0;
constexpr double MaxPickaxes = 14.0;
constexpr double MinClicksPerSecond = 1.0;
constexpr double MaxClicksPerSecond = 9.0;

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
