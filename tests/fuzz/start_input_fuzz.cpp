// Feeds arbitrary bytes to the number reader and to the Start checks as the texts of the two
// boxes, and holds them to a plain reference reading of the same rules: skip blanks, tabs and
// line feeds wherever they stand; an optional sign; digits with at most one decimal point;
// stop at the first character that cannot continue the number; no digits read as 0.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/forms/numbers.h"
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

orv::StartFailure ReferenceValidate(std::string_view picks, std::string_view clicks) {
  const double p = ReferenceVal(picks);
  if (p > 14) return orv::StartFailure::TooManyPicks;
  if (p < 1) return orv::StartFailure::TooFewPicks;
  const double c = ReferenceVal(clicks);
  if (c > 9) return orv::StartFailure::TooManyClicksPerSecond;
  if (c < 1) return orv::StartFailure::TooFewClicksPerSecond;
  return orv::StartFailure::None;
}

[[noreturn]] void Disagree(const char* what, std::string_view a, std::string_view b) {
  std::fprintf(stderr, "%s disagrees with the reference for texts of %zu and %zu bytes\n", what,
               a.size(), b.size());
  std::abort();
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
    if (!(value == reference || (std::isnan(value) && std::isnan(reference)))) Disagree("Val", picks, clicks);
    // The conversions must stay in range whatever was typed.
    (void)orv::forms::CInt(value);
    (void)orv::forms::CLng(value);
  }
  const orv::StartFailure failure = orv::ValidateStart(picks, clicks);
  if (failure != ReferenceValidate(picks, clicks)) Disagree("ValidateStart", picks, clicks);
  if (failure == orv::StartFailure::None) {
    const std::int32_t intervalMs = orv::MiningIntervalMs(clicks);
    if (intervalMs < 111 || intervalMs > 1000) Disagree("MiningIntervalMs", picks, clicks);
  }
  return 0;
}
