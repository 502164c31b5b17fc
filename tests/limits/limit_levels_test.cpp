/*
 * Checks how one channel's values are judged against its yellow and red bounds, frame by frame
 * through LevelOf and over all stored frames through CountLimitLevels. Each LevelCase parses a
 * single limits line for channel 28 and builds a table from its series with TableOf. It then
 * compares each frame's level, written one character per frame by LevelsOf, with the expected
 * string, and checks both tallies. Further tests cover the bound a value crossed, frames outside
 * the stored count and limits that limit nothing.
 */
#include "limits/limit_levels.h"

#include <gtest/gtest.h>

#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "limits/limit_tallies.h"
#include "tests/support/frame_table_access.h"

namespace pelix3 {
namespace {

constexpr int kChannel = 28;

// A table whose frames carry series in channel kChannel and, in every other
// channel, values far beyond any bound the cases give.
FrameTable TableOf(const std::vector<double>& series) {
  FrameTable table;
  for (const double value : series) {
    const int32_t k = table.CountFrame();
    // Every other channel gets 1e9, far outside any bound in the cases. The unmarked neighbour
    // channel checked later therefore shows that limits apply only to their own channel.
    for (int channel = 0; channel < kChannelCount; ++channel) StoreValue(table, k, channel, 1e9);
    StoreValue(table, k, kChannel, value);
  }
  return table;
}

// One character per frame 1..FrameCount: '.' none, 'Y' yellow, 'R' red.
std::string LevelsOf(const LimitsFile& limits, const FrameTable& table, int channel) {
  std::string text;
  for (int32_t k = 1; k <= table.FrameCount(); ++k) {
    // The cast indexes the string by the enum value, so None, Yellow and Red must be 0, 1 and 2.
    text += ".YR"[static_cast<int>(LevelOf(limits, table, k, channel))];
  }
  return text;
}

struct LevelCase {
  const char* name;
  std::string_view bounds;  // the right-hand side of channel kChannel's line
  std::vector<double> series;
  std::string levels;
  // A tally holds the first frame, the frame count and the worst value, meaning the one farthest
  // beyond its bound. With 9.998 and 20.001 both yellow against 10 and 20, 9.998 is out by 0.002
  // and 20.001 by 0.001, so 9.998 is kept. On a tie the earlier frame's value stays.
  LevelTally yellow;
  LevelTally red;
};

// With "after N" a level shows only once N frames in a row are beyond it. In the "after 3" case,
// frames 1 to 3 are all beyond yellow, so frame 3 is Y while its red run is only 2, and frame 4
// becomes R.
const LevelCase kLevelCases[] = {
    {"a value equal to a bound is not beyond it",
     "0 10 20 30",
     {10, 20, 0, 30},
     "..YY",
     {3, 2, 0},
     {}},
    {"just beyond each bound",
     "0 10 20 30",
     {9.998, 20.001, -0.002, 30.001},
     "YYRR",
     {1, 2, 9.998},
     {3, 2, -0.002}},
    {"highest level, counted once; worst value on either side",
     "0 10 20 30",
     {15, 25, 36, 4, -5, 15},
     ".YRYR.",
     {2, 2, 4},
     {3, 2, 36}},
    {"equally far: the first frame's value", "0 10 20 30", {25, 5}, "YY", {1, 2, 25}, {}},
    {"red bounds alone", "0 - - 30", {-1, 31, 15, 29.5}, "RR..", {}, {1, 2, -1}},
    {"a yellow bound alone", "- 10 - -", {5, 1e6, -3}, "Y.Y", {1, 2, -3}, {}},
    {"after 3: red frames count toward yellow",
     "0 10 20 30 after 3",
     {25, 35, 35, 35, 25, 15, 35, 35, 35},
     "..YRY...R",
     {3, 2, 35},
     {4, 2, 35}},
    {"after 2: a run goes on from one side to the other",
     "0 10 20 30 after 2",
     {5, 25, -1, 35},
     ".YYR",
     {2, 2, -1},
     {4, 1, 35}},
    {"after N never reached", "- - 20 - after 4", {21, 22, 23, 10, 21, 22}, "......", {}, {}},
};

// LevelOf of each frame and the tallies of the whole pass follow the same rules.
TEST(LimitLevels, LevelsAndTalliesOfASeries) {
  for (const LevelCase& c : kLevelCases) {
    const LimitsFile limits =
        ParseLimitsFile(std::to_string(kChannel) + " = " + std::string(c.bounds));
    ASSERT_TRUE(limits.badLines.empty()) << c.name;
    const FrameTable table = TableOf(c.series);
    EXPECT_EQ(LevelsOf(limits, table, kChannel), c.levels) << c.name;
    const LimitTallies tallies = CountLimitLevels(limits, table);
    EXPECT_EQ(tallies.Of(kChannel, LimitLevel::Yellow), c.yellow) << c.name;
    EXPECT_EQ(tallies.Of(kChannel, LimitLevel::Red), c.red) << c.name;
    EXPECT_EQ(tallies.AnyRed(), c.red.frameCount > 0) << c.name;
    // The other channels, far beyond, have no limits.
    EXPECT_EQ(LevelsOf(limits, table, kChannel + 1), std::string(c.series.size(), '.')) << c.name;
    EXPECT_EQ(tallies.Of(kChannel + 1, LimitLevel::Red).frameCount, 0) << c.name;
  }
}

TEST(LimitLevels, BoundBeyondNamesTheSideTheValueLeft) {
  // Yellow high is missing here, so 31 at Yellow names red high 30 as the bound on that side. A
  // value equal to a bound, or 5 at Red inside 0 to 30, gives no bound.
  const ChannelLimits limits = *ParseLimitsFile("28 = 0 10 - 30").channels[kChannel];
  const struct {
    LimitLevel level;
    double value;
    std::optional<double> bound;
  } cases[] = {
      {LimitLevel::Yellow, 5, 10},
      {LimitLevel::Yellow, 31, 30},
      {LimitLevel::Red, -1, 0},
      {LimitLevel::Red, 31, 30},
      {LimitLevel::Yellow, 10, std::nullopt},
      {LimitLevel::Red, 5, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BoundBeyond(limits, c.level, c.value), c.bound)
        << static_cast<int>(c.level) << " " << c.value;
  }
}

TEST(LimitLevels, OnlyFramesOfTheOpenThatAreStoredCount) {
  const LimitsFile limits = ParseLimitsFile("28 = - - - 40");
  FrameTable table;
  while (table.FrameCount() < kFrameCapacity + 3) table.CountFrame();
  StoreValue(table, kFrameCapacity, kChannel, 50.0);
  EXPECT_EQ(LevelOf(limits, table, kFrameCapacity, kChannel), LimitLevel::Red);
  EXPECT_EQ(LevelOf(limits, table, kFrameCapacity + 1, kChannel), LimitLevel::None);
  EXPECT_EQ(LevelOf(limits, table, 0, kChannel), LimitLevel::None);
  EXPECT_EQ(CountLimitLevels(limits, table).Of(kChannel, LimitLevel::Red),
            (LevelTally{kFrameCapacity, 1, 50.0}));

  // Entries above FrameCount hold an earlier Open's frames.
  table.ResetCount();
  table.CountFrame();
  EXPECT_EQ(LevelOf(limits, table, kFrameCapacity, kChannel), LimitLevel::None);
  EXPECT_FALSE(CountLimitLevels(limits, table).AnyRed());
}

TEST(LimitLevels, WithoutLimitsNothingIsMarked) {
  FrameTable table;
  DecodeLogText(GenerateLog({.frameCount = 50, .seed = 3}), table);
  // The line "28 = 1 2" is rejected for having two bounds. So neither text limits any channel, and
  // frame 1 and all tallies stay at their defaults.
  for (const std::string_view text : {"", "# nothing yet\n28 = 1 2\n"}) {
    const LimitsFile limits = ParseLimitsFile(text);
    EXPECT_EQ(LevelsOfFrame(limits, table, 1), FrameLevels{}) << text;
    EXPECT_EQ(CountLimitLevels(limits, table).channels, LimitTallies{}.channels) << text;
  }
}

}  // namespace
}  // namespace pelix3
