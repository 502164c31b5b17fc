#include "analysis/time_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/time_axis.h"
#include "decoder/log_decoder.h"
#include "devtools/frame_encoder.h"

namespace pelix3 {
namespace {

using Breaks = std::vector<TimeBreak>;
constexpr TimeBreakKind kGap = TimeBreakKind::Gap;
constexpr TimeBreakKind kReset = TimeBreakKind::Reset;

TEST(MedianForwardStep, CountsOnlyStepsForward) {
  struct Case {
    const char* name;
    std::vector<double> times;
    double expected;
  };
  const Case cases[] = {
      {"odd count", {0, 10, 20, 50}, 10},
      {"even count: mean of the middle two", {0, 2, 6, 12, 20}, 5},
      {"same-second frames and resets not counted", {0, 10, 10, 10, 20, 5, 15}, 10},
      {"one frame", {7}, 0},
      {"never forward", {9, 9, 3}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MedianForwardStep(c.times), c.expected) << c.name;
}

TEST(FindTimeBreaks, GapsAndResetsWithinOneLog) {
  struct Case {
    const char* name;
    std::vector<double> times;
    Breaks expected;
  };
  const Case cases[] = {
      {"even steps", {0, 10, 20, 30, 40}, {}},
      {"exactly three steps is no gap", {0, 10, 20, 50, 60, 70}, {}},
      {"more than three steps is", {0, 10, 20, 50.5, 60, 70}, {{3, kGap}}},
      {"back is a reset", {100, 110, 120, 3, 13, 23}, {{3, kReset}}},
      {"back to the same second is no reset", {0, 10, 10, 20}, {}},
      {"gap and reset", {0, 10, 20, 200, 210, 5, 15}, {{3, kGap}, {5, kReset}}},
      {"same-second frames keep the usual step", {0, 0, 10, 10, 20, 20, 45}, {}},
      {"nothing forward: resets only", {5, 5, 1}, {{2, kReset}}},
      {"no frames", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FindTimeBreaks(c.times), c.expected) << c.name;
}

// Each log has its own usual step; the step into a log is judged by it.
TEST(FindTimeBreaks, EachLogByItsOwnStep) {
  // Log 1 (frames 1-7) every 1 s, log 2 (frames 8-10) every 10 s, log 3
  // (frame 11) one frame, judged by the whole table's step of 1 s.
  const std::vector<double> times{0, 1, 2, 3, 4, 5, 6, 30, 40, 50, 52};
  EXPECT_EQ(FindTimeBreaks(times, std::vector<int32_t>{7, 10, 11}), Breaks{});
  // The same frames as one log: 10 s is a gap after steps of 1 s.
  EXPECT_EQ(FindTimeBreaks(times), (Breaks{{7, kGap}, {8, kGap}, {9, kGap}}));
  // The step into log 2 is judged by log 2's own 10 s.
  const std::vector<double> late{0, 1, 2, 3, 34, 44, 54, 64};
  EXPECT_EQ(FindTimeBreaks(late, std::vector<int32_t>{4, 8}), (Breaks{{4, kGap}}));
}

// A log as the receiver writes it: frames every 4 s of on-board time, eight
// frames missing after frame 5, and the clock reset after frame 9.
TEST(FindTimeBreaks, CraftedLog) {
  const uint32_t seconds[] = {1000, 1004, 1008, 1012, 1016, 1052, 1056, 1060, 1064, 2, 6, 10};
  std::string log = "receiver started\n";
  for (const uint32_t s : seconds) {
    RawFields fields{};
    fields[0] = s;  // OBT.time
    log += EncodeFrameLine("PX3TM", EncodePayload(fields), true) + "\n";
  }
  FrameTable table;
  DecodeLogText(log, table);
  ASSERT_EQ(table.FrameCount(), 12);
  std::vector<double> times;
  for (int32_t k = 1; k <= table.FrameCount(); ++k)
    times.push_back(ObtSeconds(table.Entry(k)->values[0]));
  EXPECT_EQ(FindTimeBreaks(times), (Breaks{{5, kGap}, {9, kReset}}));
}

}  // namespace
}  // namespace pelix3
