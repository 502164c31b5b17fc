// The levels of a generated pass against the same rules worked out from its
// CSV file. Every bound lies halfway between two hundredths, so a value and
// its rounded CSV text are on the same side of it, and the counts must agree
// exactly.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "export/csv_writer.h"
#include "limits/limit_levels.h"
#include "limits/limit_tallies.h"
#include "tests/support/limits_reference.h"

namespace pelix3 {
namespace {

TEST(LimitLevels, LevelsAndCountsEqualThoseOfTheCsv) {
  FrameTable table;
  DecodeLogText(GenerateLog({.frameCount = 3000, .seed = 19}), table);
  const std::vector<Column> columns = ColumnsOf(BuildCsv(table, ChannelTableCaptions(), '.'));
  ASSERT_EQ(columns[0].size(), 3000u);

  const LimitsFile limits = ParseLimitsFile(LimitsFileFor(columns));
  ASSERT_TRUE(limits.badLines.empty()) << limits.badLines.front().reason;
  const LimitTallies tallies = CountLimitLevels(limits, table);

  int levelsReached = 0;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    const ReferenceCount expected = CountByTheRules(*limits.channels[channel], columns[channel]);
    int32_t wrongLevels = 0;
    for (int32_t k = 1; k <= table.FrameCount(); ++k) {
      wrongLevels +=
          LevelOf(limits, table, k, channel) != expected.levels[static_cast<size_t>(k - 1)];
    }
    EXPECT_EQ(wrongLevels, 0) << "channel " << channel;
    for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
      const ReferenceTally& want = expected.tallies[level == LimitLevel::Red ? 1 : 0];
      const LevelTally& got = tallies.Of(channel, level);
      const std::string where =
          std::to_string(channel) + (level == LimitLevel::Red ? " red" : " yellow");
      EXPECT_EQ(got.frameCount, want.count) << where;
      EXPECT_EQ(got.firstFrame, want.first) << where;
      if (want.count > 0) {
        ++levelsReached;
        // Rounding moves a value by up to half a hundredth, so of two values
        // about as far beyond, on either side, the CSV may favour the other.
        const int slot = level == LimitLevel::Red ? 1 : 0;
        EXPECT_NEAR(ReferenceBounds(*limits.channels[channel]).Distance(slot, got.worstValue),
                    want.worstDistance, 0.0051)
            << where;
      }
    }
  }
  // The percentiles put most channels with changing values beyond some bound.
  EXPECT_GT(levelsReached, 60);
}

}  // namespace
}  // namespace pelix3
