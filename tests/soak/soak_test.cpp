// A day of mining per seed: the whole program against a hostile practice mine on the simulated
// desktop, with the search's real costs, every rule checked at every call and every input. Each
// seed prints its counters; a failing seed prints its seed, the rules it broke and the mine's
// last log lines, and leaves a picture of the screen at the first broken rule.
//
//   ORVELER_SOAK_SEED=n    runs only seed n (a failing seed reproduces exactly)
//   ORVELER_SOAK_SEEDS=n   runs seeds 1..n instead of the default
// (run the test program itself for these, e.g. build/bench/tests/soak/soak_soak_test)
//   ORVELER_SOAK_HOURS=h   virtual hours per seed instead of 24
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "soak_run.h"

namespace orv::soak {
namespace {

// What runs by default, one ctest test per seed so that they run side by side: a whole day per
// seed in the optimised build, which the test command runs (about 17 s a seed on one core, so
// 16 seeds take about 40 s with eight jobs and under three minutes on two cores); in the
// sanitizer build, whose sim runs about 30 s per virtual hour, a shorter stretch that looks for
// memory and undefined-behaviour faults on the same paths.
#ifdef NDEBUG
constexpr int DefaultSeedCount = 16;
constexpr double DefaultHours = 24;
#else
constexpr int DefaultSeedCount = 2;
constexpr double DefaultHours = 2;
#endif

// A run this long reaches every moment a stop is aimed at, several times over.
constexpr double HoursThatReachEveryMoment = 12;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  return std::strtoull(text, nullptr, 10);
}

// The seeds asked for on the command line's environment; empty when none.
std::vector<std::uint64_t> SeedsAskedFor() {
  if (const std::uint64_t one = EnvNumber("ORVELER_SOAK_SEED", 0); one != 0) return {one};
  std::vector<std::uint64_t> seeds;
  const std::uint64_t count = EnvNumber("ORVELER_SOAK_SEEDS", 0);
  for (std::uint64_t seed = 1; seed <= count; ++seed) seeds.push_back(seed);
  return seeds;
}

double Hours() {
  const char* text = std::getenv("ORVELER_SOAK_HOURS");
  return text != nullptr && *text != '\0' ? std::strtod(text, nullptr) : DefaultHours;
}

std::string Details(const SoakResult& r) {
  std::string text = "seed " + std::to_string(r.seed) +
                     " (rerun with ORVELER_SOAK_SEED=" + std::to_string(r.seed) + "):\n";
  for (const Violation& v : r.violations) {
    text += "  t=" + std::to_string(v.atUs / 1000) + "." + std::to_string(v.atUs % 1000) +
            " ms: " + v.what + "\n";
  }
  text += "  the user's steps up to the first broken rule:\n";
  for (const std::string& line : r.userStepsAtFirstViolation) text += "    " + line + "\n";
  text += "  the mine's lines up to the first broken rule:\n";
  for (const std::string& line : r.gameLinesAtFirstViolation) text += "    " + line + "\n";
  text += "  the user's last steps:\n";
  for (const std::string& line : r.lastUserSteps) text += "    " + line + "\n";
  text += "  the mine's last lines:\n";
  for (const std::string& line : r.lastGameLines) text += "    " + line + "\n";
  return text;
}

// Runs the seeds one after the other, checks each and prints its counters and the totals.
void SoakSeeds(const std::vector<std::uint64_t>& seeds) {
  const double bound = StopBoundMs(RealisticCosts);
  SoakResult totals;
  for (const std::uint64_t seed : seeds) {
    SoakSettings settings;
    settings.seed = seed;
    settings.virtualMs = static_cast<std::uint64_t>(Hours() * 3600 * 1000);
    settings.failureBmpPath = "soak_seed" + std::to_string(seed) + "_first_violation.bmp";
    const SoakResult r = RunSoak(settings);
    std::printf("%s\n", r.Summary().c_str());
    std::fflush(stdout);

    EXPECT_EQ(r.violationCount, 0u) << Details(r);
    EXPECT_EQ(r.pickaxesLost, 0) << Details(r);
    EXPECT_GT(r.rocksMined, 0) << Details(r);
    EXPECT_GT(r.slotsDropped, 0) << Details(r);
    EXPECT_GE(r.stops, 1) << Details(r);
    EXPECT_LE(r.worstStopMs, bound) << Details(r);
    EXPECT_TRUE(r.programEnded) << Details(r);
    EXPECT_FALSE(r.leftArrowHeldAtEnd) << Details(r);
    EXPECT_FALSE(r.stopKeyRegisteredAtEnd) << Details(r);
    if (r.virtualHours >= HoursThatReachEveryMoment) {
      for (int moment = 0; moment < StopMomentCount; ++moment) {
        EXPECT_GT(r.stopsAt[static_cast<std::size_t>(moment)], 0)
            << "no stop " << StopMomentName(static_cast<StopMoment>(moment)) << "\n"
            << Details(r);
      }
      EXPECT_GT(r.stopsInsideStepYields, 0) << Details(r);
      EXPECT_GT(r.stopsInsideMenuScans, 0) << Details(r);
      EXPECT_GT(r.startsDuringRun, 0) << Details(r);
      EXPECT_GT(r.stopsInsideStepOneInstructions, 0) << Details(r);
      EXPECT_GT(r.pickaxeEdits, 0) << Details(r);
      EXPECT_GT(r.clicksEdits, 0) << Details(r);
      EXPECT_GT(r.windowMoves, 0) << Details(r);
      EXPECT_GT(r.gameMovesInDropPasses, 0) << Details(r);
      EXPECT_GT(r.gameMovesFollowed, 0) << Details(r);
    }

    totals.virtualHours += r.virtualHours;
    totals.rocksMined += r.rocksMined;
    totals.slotsDropped += r.slotsDropped;
    totals.counts.searches += r.counts.searches;
    totals.counts.fruitlessSearches += r.counts.fruitlessSearches;
    totals.stops += r.stops;
    totals.pickaxesLost += r.pickaxesLost;
    totals.gameMoves += r.gameMoves;
    totals.gameMovesBySlotAndRow += r.gameMovesBySlotAndRow;
    totals.gameMovesInDropPasses += r.gameMovesInDropPasses;
    totals.gameMovesFollowed += r.gameMovesFollowed;
    totals.covers += r.covers;
    totals.locks += r.locks;
    totals.minimisings += r.minimisings;
    totals.fullLastSlotCalibrations += r.fullLastSlotCalibrations;
    for (int reason = 0; reason < StopReasonCount; ++reason)
      totals.stopsByReason[static_cast<std::size_t>(reason)] +=
          r.stopsByReason[static_cast<std::size_t>(reason)];
    totals.violationCount += r.violationCount;
    totals.worstStopMs = std::max(totals.worstStopMs, r.worstStopMs);
    totals.worstStopRawMs = std::max(totals.worstStopRawMs, r.worstStopRawMs);
  }
  if (seeds.size() < 2) return;
  std::printf(
      "all %zu seeds: %.1f virtual hours, rocks mined %d, slots dropped %d, searches %llu, "
      "fruitless %llu, "
      "stops %d, worst stop %.3f ms (bound %.3f ms), pickaxes lost %d, game moves %d (%d by a "
      "slot and a row, %d in drop passes, %d followed), covers %d, locks %d, minimised %d, full "
      "last slot at step two %d, stops by reason %d %d %d %d %d %d (covered, minimised, "
      "unreadable, never full, not dropped, no rock), violations %llu\n",
      seeds.size(), totals.virtualHours, totals.rocksMined, totals.slotsDropped,
      static_cast<unsigned long long>(totals.counts.searches),
      static_cast<unsigned long long>(totals.counts.fruitlessSearches), totals.stops,
      totals.worstStopMs, bound, totals.pickaxesLost, totals.gameMoves,
      totals.gameMovesBySlotAndRow, totals.gameMovesInDropPasses, totals.gameMovesFollowed,
      totals.covers, totals.locks, totals.minimisings, totals.fullLastSlotCalibrations,
      totals.stopsByReason[0], totals.stopsByReason[1], totals.stopsByReason[2],
      totals.stopsByReason[3], totals.stopsByReason[4], totals.stopsByReason[5],
      static_cast<unsigned long long>(totals.violationCount));
}

class SoakDay : public ::testing::TestWithParam<int> {};

TEST_P(SoakDay, HostileMiningKeepsEveryRule) {
  if (!SeedsAskedFor().empty())
    GTEST_SKIP() << "seeds given by ORVELER_SOAK_SEED(S) run in SoakOnDemand";
  SoakSeeds({static_cast<std::uint64_t>(GetParam())});
}

INSTANTIATE_TEST_SUITE_P(Seed, SoakDay, ::testing::Range(1, DefaultSeedCount + 1));

// The seeds asked for in the environment run as a test of their own, which exists only then: a
// run without them lists no test that would do nothing.
class SoakOnDemand : public ::testing::Test {
 public:
  void TestBody() override { SoakSeeds(SeedsAskedFor()); }
};

const bool SoakOnDemandRegistered = [] {
  if (SeedsAskedFor().empty()) return false;
  ::testing::RegisterTest(
      "SoakOnDemand", "SeedsFromTheEnvironment", nullptr, nullptr, __FILE__, __LINE__,
      []() -> ::testing::Test* { return new SoakOnDemand; });
  return true;
}();

}  // namespace
}  // namespace orv::soak
