// Reading the leading number of a text, and rounding to 16- and 32-bit integers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "forms/numbers.h"

namespace orv::forms {
namespace {

struct ValCase {
  std::string text;
  double expected;
};

class ValTest : public ::testing::TestWithParam<ValCase> {};

TEST_P(ValTest, ReadsTheLeadingNumber) {
  const ValCase& c = GetParam();
  EXPECT_EQ(Val(c.text), c.expected) << "text: \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValTest,
    ::testing::Values(
        // blanks, tabs and line feeds are skipped wherever they stand
        ValCase{" 1 2", 12}, ValCase{"\t-3", -3}, ValCase{"- 5", -5}, ValCase{"\n\n4\n2", 42},
        ValCase{"1 . 5", 1.5}, ValCase{" + 7 ", 7},
        // a carriage return is not skipped: it ends the number
        ValCase{"1\r2", 1}, ValCase{"\r5", 0},
        // one point at most; a leading point is a fraction
        ValCase{"1.2.3", 1.2}, ValCase{".5", 0.5}, ValCase{"-.25", -0.25}, ValCase{"7.", 7},
        // the first character that cannot continue the number ends it
        ValCase{"1,5", 1}, ValCase{"4 picks", 4}, ValCase{"+7", 7}, ValCase{"3-4", 3},
        ValCase{"1e3", 1}, ValCase{"0x1F", 0}, ValCase{"+-3", 0},
        ValCase{
            std::string(
                "5\0"
                "6",
                3),
            5},
        // no digits give 0
        ValCase{"", 0}, ValCase{"abc", 0}, ValCase{"-", 0}, ValCase{".", 0}, ValCase{" - . ", 0},
        ValCase{"007", 7},
        ValCase{
            "\xC2\xA0"
            "5",
            0}));

TEST(ValDigitRuns, TooLongForADoubleSaturatesThroughTheConversions) {
  const std::string nines(400, '9');
  EXPECT_EQ(Val(nines), std::numeric_limits<double>::infinity());
  EXPECT_EQ(CInt(Val(nines)), 32767);
  EXPECT_EQ(CLng(Val(nines)), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(CInt(Val("-" + nines)), -32768);
  EXPECT_EQ(CLng(Val("-" + nines)), std::numeric_limits<std::int32_t>::min());
  // long but small: leading zeros, and a fraction below the smallest double
  EXPECT_EQ(Val(std::string(400, '0') + "3"), 3);
  EXPECT_EQ(Val("0." + std::string(400, '0') + "1"), 0);
  EXPECT_EQ(Val(nines + ".5"), std::numeric_limits<double>::infinity());
}

struct RoundCase {
  double value;
  std::int16_t asInt;
  std::int32_t asLong;
};

class RoundingTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundingTest, NearestWithHalvesToEvenAndSaturating) {
  const RoundCase& c = GetParam();
  EXPECT_EQ(CInt(c.value), c.asInt) << "value " << c.value;
  EXPECT_EQ(CLng(c.value), c.asLong) << "value " << c.value;
}

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t LongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t LongMin = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Values, RoundingTest,
    ::testing::Values(
        RoundCase{2.5, 2, 2}, RoundCase{3.5, 4, 4}, RoundCase{-2.5, -2, -2}, RoundCase{0.5, 0, 0},
        RoundCase{1.5, 2, 2}, RoundCase{-0.5, 0, 0}, RoundCase{2.4999, 2, 2},
        RoundCase{2.5001, 3, 3}, RoundCase{1000.0 / 3, 333, 333}, RoundCase{1000.0 / 6, 167, 167},
        RoundCase{1000.0 / 7, 143, 143}, RoundCase{1000.0 / 9, 111, 111},
        // the 16-bit bounds
        RoundCase{32767.4, 32767, 32767}, RoundCase{32767.5, 32767, 32768},
        RoundCase{32768, 32767, 32768}, RoundCase{-32768.5, -32768, -32768},
        RoundCase{-32769, -32768, -32769},
        // the 32-bit bounds
        RoundCase{2147483646.5, 32767, 2147483646}, RoundCase{2147483647.5, 32767, LongMax},
        RoundCase{-2147483648.5, -32768, LongMin}, RoundCase{1e300, 32767, LongMax},
        RoundCase{-1e300, -32768, LongMin},
        // infinities and NaN
        RoundCase{Inf, 32767, LongMax}, RoundCase{-Inf, -32768, LongMin},
        RoundCase{std::numeric_limits<double>::quiet_NaN(), 0, 0}));

}  // namespace
}  // namespace orv::forms
