// Reading the number a user typed, and the conversions to 16- and 32-bit integers.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv::forms {

// The leading number of a text: blanks, tabs and line feeds are skipped wherever they stand;
// then an optional sign, then digits with at most one point as decimal separator. Reading
// stops at the first character that cannot continue the number (a comma ends it); no digits
// give 0. Exponents and radix prefixes are not read ("1e3" reads 1). A digit run too long
// for a double gives an infinity of the right sign, which the conversions below saturate.
double Val(std::string_view text);

// Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4). A value outside
// the type's range saturates to its nearest bound; NaN gives 0.
std::int16_t CInt(double value);
std::int32_t CLng(double value);

}  // namespace orv::forms
