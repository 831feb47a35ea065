// The Start checks over the two boxes' texts, and the mining interval they lead to.
#include "ui/start_validation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace orv {
namespace {

// Checks ValidateStart and MiningIntervalMs directly on strings, with no window or desktop
// involved. The validation rows feed a parameterised test, so each row runs and fails on its own,
// while the interval cases share one looping test. Together the rows fix how a box's text is read:
// leading blanks and trailing words are tolerated, text without a leading number counts as too
// small, and the pickaxes are judged before the clicks.
struct ValidationCase {
  std::string_view pickaxes;
  std::string_view clicksPerSecond;
  StartFailure expected;
};

// GoogleTest prints a failing parameter through this operator, and would otherwise show raw bytes.
// It must stay in the namespace of ValidationCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ValidationCase& c) {
  return out << "pickaxes \"" << c.pickaxes << "\", clicks per second \"" << c.clicksPerSecond
             << "\"";
}

class ValidateStartTest : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(ValidateStartTest, GivesTheFirstFailingCheck) {
  const ValidationCase& c = GetParam();
  EXPECT_EQ(ValidateStart(c.pickaxes, c.clicksPerSecond).failure, c.expected);
}

// Values just past a limit show that the fraction takes part in the comparison: cut to whole
// numbers, 14.0001 and 9.01 would pass as 14 and 9.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ValidateStartTest,
    ::testing::Values(
        // pickaxes: 1 to 14, bounds included, fractions within them pass
        ValidationCase{"", "1", StartFailure::TooFewPicks},
        ValidationCase{"14", "1", StartFailure::None},
        ValidationCase{"14.5", "1", StartFailure::TooManyPicks},
        ValidationCase{"14.0001", "1", StartFailure::TooManyPicks},
        ValidationCase{"0.9", "1", StartFailure::TooFewPicks},
        ValidationCase{"1", "1", StartFailure::None},
        ValidationCase{"1.5", "1", StartFailure::None},
        ValidationCase{"-3", "1", StartFailure::TooFewPicks},
        ValidationCase{"picks", "1", StartFailure::TooFewPicks},
        ValidationCase{"4 picks", "1", StartFailure::None},
        ValidationCase{"  4", "1", StartFailure::None},
        ValidationCase{"1,5", "1", StartFailure::None},  // a comma ends the number: 1
        ValidationCase{"99999999999999999999999", "1", StartFailure::TooManyPicks},
        // the first failing check ends the handler
        ValidationCase{"20", "0", StartFailure::TooManyPicks},
        ValidationCase{"0", "10", StartFailure::TooFewPicks},
        // clicks per second: 1 to 9, bounds included
        ValidationCase{"4", "9", StartFailure::None},
        ValidationCase{"4", "10", StartFailure::TooManyClicksPerSecond},
        ValidationCase{"4", "9.01", StartFailure::TooManyClicksPerSecond},
        ValidationCase{"4", "0", StartFailure::TooFewClicksPerSecond},
        ValidationCase{"4", "0.99", StartFailure::TooFewClicksPerSecond},
        ValidationCase{"4", "", StartFailure::TooFewClicksPerSecond},
        ValidationCase{"4", "1.5", StartFailure::None}));

struct IntervalCase {
  std::string_view clicksPerSecond;
  std::int32_t intervalMs;
};

TEST(MiningIntervalMs, IsASecondDividedByTheClicksRoundedToNearest) {
  const IntervalCase cases[] = {
      {"1", 1000}, {"1.5", 667}, {"2", 500}, {"3", 333}, {"4", 250},
      {"5", 200},  {"6", 167},   {"7", 143}, {"8", 125}, {"9", 111},
  };
  for (const IntervalCase& c : cases) {
    const StartNumbers typed = ValidateStart("4", c.clicksPerSecond);
    ASSERT_EQ(typed.failure, StartFailure::None) << "clicks per second " << c.clicksPerSecond;
    EXPECT_EQ(MiningIntervalMs(typed.clicksPerSecond), c.intervalMs)
        << "clicks per second " << c.clicksPerSecond;
  }
}

// Start takes the run's numbers from what the checks read, as the boxes' leading numbers; the
// clicks per second are not read once the pickaxes failed.
TEST(ValidateStart, GivesTheNumbersItRead) {
  struct NumbersCase {
    std::string_view pickaxes;
    std::string_view clicksPerSecond;
    double expectedPickaxes;
    double expectedClicksPerSecond;
  };
  const NumbersCase cases[] = {
      {"4 picks", "1.5", 4.0, 1.5}, {"  14", "9", 14.0, 9.0},
      {"2.5", "3,7", 2.5, 3.0},     {"1", "12", 1.0, 12.0},  // read, then refused
      {"15", "3", 15.0, 0.0},                                // refused before the clicks are read
  };
  for (const NumbersCase& c : cases) {
    const StartNumbers typed = ValidateStart(c.pickaxes, c.clicksPerSecond);
    EXPECT_EQ(typed.pickaxes, c.expectedPickaxes) << c.pickaxes;
    EXPECT_EQ(typed.clicksPerSecond, c.expectedClicksPerSecond) << c.clicksPerSecond;
  }
}

}  // namespace
}  // namespace orv
