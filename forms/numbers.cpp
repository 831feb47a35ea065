#include "forms/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/rounding.h"

namespace orv::forms {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double Val(std::string_view text) {
  // Gather the number's characters with the skipped ones left out, then convert once.
  std::string number;
  bool negative = false;
  bool signAllowed = true;
  bool pointSeen = false;
  bool digitSeen = false;
  for (char c : text) {
    if (IsSkipped(c)) continue;
    if (signAllowed && (c == '+' || c == '-')) {
      negative = (c == '-');
      signAllowed = false;
      continue;
    }
    signAllowed = false;
    if (IsDigit(c)) {
      number.push_back(c);
      digitSeen = true;
    } else if (c == '.' && !pointSeen) {
      number.push_back('.');
      pointSeen = true;
    } else {
      break;
    }
  }
  if (!digitSeen) return 0.0;
  if (number.front() == '.') number.insert(number.begin(), '0');
  double magnitude = 0.0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), magnitude);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large for a double (an endless digit run); tiny fractions are not out of range here
    // because from_chars rounds them to zero only below the smallest subnormal.
    magnitude = number.find_first_not_of("0.") == std::string::npos ? 0.0
                : (number.find('.') == std::string::npos ||
                   number.find_first_not_of('0') < number.find('.'))
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
  }
  return negative ? -magnitude : magnitude;
}

std::int16_t CInt(double value) { return RoundHalfEvenSaturating<std::int16_t>(value); }
std::int32_t CLng(double value) { return RoundHalfEvenSaturating<std::int32_t>(value); }

}  // namespace orv::forms
