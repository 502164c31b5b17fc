/*
 * Checks StatisticsOf against cases worked out by hand, and FramesWithin against a small list of
 * positions with a shared one. Each statistics case gives the values of frames 1..n and a run of
 * frame numbers, and each field of the result is compared separately so a failure names its case.
 */
#include "analysis/frame_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace pelix3 {
namespace {

struct StatisticsCase {
  const char* name;
  std::vector<double> values;
  FrameRun run;
  FrameStatistics expected;
};

// Known answers worked out by hand; the standard deviation is of the frames
// in the run themselves (2, 4, 4, 4, 5, 5, 7, 9 gives 2).
const StatisticsCase kStatisticsCases[] = {
    {"whole run", {2, 4, 4, 4, 5, 5, 7, 9}, {1, 8}, {8, 2, 1, 9, 8, 5, 2}},
    {"inner run", {100, 2, 4, 4, 4, 5, 5, 7, 9, -100}, {2, 9}, {8, 2, 2, 9, 9, 5, 2}},
    {"run cut to the frames", {1, 3}, {-5, 40}, {2, 1, 1, 3, 2, 2, 1}},
    {"ties name the first frame", {5, 1, 7, 1, 7}, {1, 5}, {5, 1, 2, 7, 3, 4.2, std::sqrt(7.36)}},
    {"one frame", {-3.5}, {1, 1}, {1, -3.5, 1, -3.5, 1, -3.5, 0}},
    // A naive sum of squares loses these small differences next to 1e9.
    {"far from zero",
     {1e9 + 2, 1e9 + 4, 1e9 + 4, 1e9 + 4, 1e9 + 5, 1e9 + 5, 1e9 + 7, 1e9 + 9},
     {1, 8},
     {8, 1e9 + 2, 1, 1e9 + 9, 8, 1e9 + 5, 2}},
};

// A run reaching past the frames is cut to them, as {-5, 40} over two values shows. The deviation
// divides by the count: 5, 1, 7, 1, 7 has mean 4.2 and squared deviations summing to 36.8, and
// 36.8 / 5 gives 7.36 under the root. The mean is compared within a few units in the last place,
// the deviation within 1e-12.
TEST(StatisticsOf, KnownAnswers) {
  for (const StatisticsCase& c : kStatisticsCases) {
    const auto got = StatisticsOf(c.values, c.run);
    ASSERT_TRUE(got) << c.name;
    EXPECT_EQ(got->count, c.expected.count) << c.name;
    EXPECT_EQ(got->minimum, c.expected.minimum) << c.name;
    EXPECT_EQ(got->minimumFrame, c.expected.minimumFrame) << c.name;
    EXPECT_EQ(got->maximum, c.expected.maximum) << c.name;
    EXPECT_EQ(got->maximumFrame, c.expected.maximumFrame) << c.name;
    EXPECT_DOUBLE_EQ(got->mean, c.expected.mean) << c.name;
    EXPECT_NEAR(got->standardDeviation, c.expected.standardDeviation, 1e-12) << c.name;
  }
}

TEST(StatisticsOf, NothingForAnEmptyRun) {
  const std::vector<double> values{1, 2, 3};
  // A run whose first frame comes after its last, a run wholly past the values, and no values at
  // all each give nothing.
  EXPECT_FALSE(StatisticsOf(values, {3, 2}));
  EXPECT_FALSE(StatisticsOf(values, {4, 9}));
  EXPECT_FALSE(StatisticsOf({}, {1, 1}));
}

struct WithinCase {
  const char* name;
  double lower;
  double upper;
  FrameRun expected;
};

TEST(FramesWithin, FramesWhosePositionsLieInTheView) {
  // Frames 1..6; 3 and 4 share a position, as frames of the same second do.
  const std::vector<double> positions{10, 20, 30, 30, 40, 100};
  // Both view bounds are inclusive, so 20..40 takes frames 2 to 5. An empty answer still keeps its
  // place: 21..29 gives {3, 2}, and a view past every frame gives {7, 6}.
  const WithinCase cases[] = {
      {"everything", 0, 1000, {1, 6}},    {"bounds count", 20, 40, {2, 5}},
      {"between frames", 21, 29, {3, 2}}, {"shared position", 30, 30, {3, 4}},
      {"before all", -10, 5, {1, 0}},     {"after all", 101, 200, {7, 6}},
  };
  for (const WithinCase& c : cases) {
    const FrameRun got = FramesWithin(positions, c.lower, c.upper);
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_EQ(got.Count(), c.expected.Count()) << c.name;
  }
}

}  // namespace
}  // namespace pelix3
