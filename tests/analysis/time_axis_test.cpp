#include "analysis/time_axis.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelix3 {
namespace {

TEST(ObtSeconds, TheCounterIsUnsigned) {
  EXPECT_EQ(ObtSeconds(0), 0);
  EXPECT_EQ(ObtSeconds(2147483647), 2147483647);
  EXPECT_EQ(ObtSeconds(-1), 4294967295);           // all 32 bits set
  EXPECT_EQ(ObtSeconds(-2147483648), 2147483648);  // only the top bit
}

// Frames 1-3, a reset, frames 4-5, a gap, frame 6, a reset, frame 7.
TEST(LayOutTimeAxis, PiecesFollowEachOtherInFrameOrder) {
  const std::vector<double> utc{1000, 1010, 1020, 50, 60, 500, 7};
  const std::vector<TimeBreak> breaks{
      {3, TimeBreakKind::Reset}, {5, TimeBreakKind::Gap}, {6, TimeBreakKind::Reset}};
  const TimeAxis axis = LayOutTimeAxis(utc, breaks, 30);
  EXPECT_EQ(axis.positions, (std::vector<double>{1000, 1010, 1020, 1050, 1060, 1500, 1530}));
  ASSERT_EQ(axis.pieces.size(), 3u);
  EXPECT_EQ(axis.pieces[1].firstFrame, 4);
  EXPECT_EQ(axis.pieces[1].lastFrame, 6);
  EXPECT_EQ(axis.pieces[1].endPosition, 1500);
  // Each position tells its own piece's UTC, also between its frames.
  EXPECT_EQ(axis.UtcAt(1015), 1015);
  EXPECT_EQ(axis.UtcAt(1050), 50);
  EXPECT_EQ(axis.UtcAt(1055.5), 55.5);
  EXPECT_EQ(axis.UtcAt(1530), 7);
  EXPECT_EQ(axis.UtcAt(900), 900);  // before the first piece: its time goes on back
}

TEST(LayOutTimeAxis, WithoutResetsFramesStandAtTheirTime) {
  const std::vector<double> utc{5, 5, 8, 100};
  const TimeAxis axis = LayOutTimeAxis(utc, std::vector<TimeBreak>{{3, TimeBreakKind::Gap}}, 30);
  EXPECT_EQ(axis.positions, utc);
  EXPECT_EQ(axis.pieces.size(), 1u);
  EXPECT_TRUE(LayOutTimeAxis({}, {}, 30).positions.empty());
}

}  // namespace
}  // namespace pelix3
