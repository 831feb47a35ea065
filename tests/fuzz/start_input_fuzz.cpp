// Feeds arbitrary bytes to the number reader, the integer conversions and the Start checks as the
// texts of the two boxes, and holds them to references written apart from the product:
// - the number: skip blanks, tabs and line feeds wherever they stand; an optional sign; digits
//   with at most one decimal point; stop at the first character that cannot continue the
//   number; no digits read as 0 (converted by the C library's strtod);
// - the conversions: the C library's rounding in round-to-nearest-even mode, then saturation at
//   the type's bounds, NaN giving 0; also over raw doubles taken from the input's bytes;
// - the Start checks: each number placed below, inside or above its range (pickaxes 1 to 14,
//   clicks per second 1 to 9, both ends included), and the outcome looked up in a table;
// - the mining interval: 1000 divided by the clicks per second, converted as above.
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "forms/numbers.h"
#include "ui/start_validation.h"

namespace {

// The rules written out the long way, with the C library's strtod doing the conversion.
double ReferenceVal(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') kept.push_back(c);
  }
  std::size_t i = 0;
  bool negative = false;
  if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) {
    negative = kept[i] == '-';
    ++i;
  }
  std::string digits = "0";
  bool point = false;
  bool anyDigit = false;
  for (; i < kept.size(); ++i) {
    const char c = kept[i];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      anyDigit = true;
    } else if (c == '.' && !point) {
      digits.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  const double magnitude = std::strtod(digits.c_str(), nullptr);
  return negative ? -magnitude : magnitude;
}

// Nearest integer with ties to even as the C library rounds in its default mode, then held to
// the type's bounds; NaN gives 0.
template <typename Int>
Int ReferenceRound(double value) {
  if (std::isnan(value)) return 0;
  const int savedMode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double nearest = std::nearbyint(value);
  std::fesetround(savedMode);
  if (nearest >= static_cast<double>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  if (nearest <= static_cast<double>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  return static_cast<Int>(nearest);
}

// Where a number stands against an allowed range, both ends included.
enum Region { Below = 0, Inside = 1, Above = 2 };
Region Place(double value, double lowest, double highest) {
  if (value >= lowest && value <= highest) return Inside;
  return value > highest ? Above : Below;
}

// What Start reports, by the pickaxes' region (rows) and the clicks per second's (columns): a
// count of pickaxes out of range is reported whatever the other box holds.
using orv::StartFailure;
constexpr StartFailure StartOutcome[3][3] = {
    /* pickaxes below */ {
        StartFailure::TooFewPicks, StartFailure::TooFewPicks, StartFailure::TooFewPicks},
    /* pickaxes inside */
    {StartFailure::TooFewClicksPerSecond, StartFailure::None, StartFailure::TooManyClicksPerSecond},
    /* pickaxes above */
    {StartFailure::TooManyPicks, StartFailure::TooManyPicks, StartFailure::TooManyPicks},
};
constexpr double FewestPickaxes = 1, MostPickaxes = 14;
constexpr double FewestClicksPerSecond = 1, MostClicksPerSecond = 9;
constexpr double MillisecondsPerSecond = 1000;

StartFailure ReferenceValidate(std::string_view picks, std::string_view clicks) {
  const Region pickaxes = Place(ReferenceVal(picks), FewestPickaxes, MostPickaxes);
  const Region clicksPerSecond =
      Place(ReferenceVal(clicks), FewestClicksPerSecond, MostClicksPerSecond);
  return StartOutcome[pickaxes][clicksPerSecond];
}

[[noreturn]] void Disagree(const char* what, std::string_view a, std::string_view b) {
  std::fprintf(
      stderr, "%s disagrees with the reference for texts of %zu and %zu bytes\n", what, a.size(),
      b.size());
  std::abort();
}

void CheckConversions(double value, std::string_view picks, std::string_view clicks) {
  if (orv::forms::CInt(value) != ReferenceRound<std::int16_t>(value))
    Disagree("CInt", picks, clicks);
  if (orv::forms::CLng(value) != ReferenceRound<std::int32_t>(value))
    Disagree("CLng", picks, clicks);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte says where the pickaxes text ends and the clicks-per-second text begins.
  if (size == 0) return 0;
  const std::size_t split = std::min<std::size_t>(data[0], size - 1);
  const std::string_view picks(reinterpret_cast<const char*>(data + 1), split);
  const std::string_view clicks(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split);

  for (std::string_view text : {picks, clicks}) {
    const double value = orv::forms::Val(text);
    const double reference = ReferenceVal(text);
    if (!(value == reference || (std::isnan(value) && std::isnan(reference))))
      Disagree("Val", picks, clicks);
    // A typed number, and its halves and tenths, which land on the ties and near them.
    for (double scaled : {value, value / 2, value / 10, value + 0.5})
      CheckConversions(scaled, picks, clicks);
  }
  // Any double at all, NaNs and infinities included: the input's bytes after the first, raw.
  if (size >= 1 + sizeof(double)) {
    double raw = 0;
    std::memcpy(&raw, data + 1, sizeof raw);
    CheckConversions(raw, picks, clicks);
  }
  const orv::StartNumbers typed = orv::ValidateStart(picks, clicks);
  if (typed.failure != ReferenceValidate(picks, clicks)) Disagree("ValidateStart", picks, clicks);
  if (typed.failure == orv::StartFailure::None) {
    const std::int32_t expectedMs =
        ReferenceRound<std::int32_t>(MillisecondsPerSecond / ReferenceVal(clicks));
    if (orv::MiningIntervalMs(typed.clicksPerSecond) != expectedMs)
      Disagree("MiningIntervalMs", picks, clicks);
  }
  return 0;
}
