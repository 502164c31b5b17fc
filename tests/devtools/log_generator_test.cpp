#include "devtools/log_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "decoder/log_decoder.h"

namespace pelix3 {
namespace {

TEST(GenerateLogTest, DecodesToTheRequestedMixOfLines) {
  const LogOptions cases[] = {
      {.frameCount = 40},
      {.frameCount = 25,
       .seed = 9,
       .spaced = true,
       .crlf = true,
       .otherLineCount = 4,
       .shortFrameCount = 25},
      {.frameCount = 3, .seed = 2, .otherLineCount = 8, .shortFrameCount = 1},
      {.frameCount = 0, .seed = 5, .crlf = true, .otherLineCount = 3},
  };
  for (const LogOptions& options : cases) {
    FrameTable table;
    const DecodeSummary summary = DecodeLogText(GenerateLog(options), table);
    SCOPED_TRACE("frames " + std::to_string(options.frameCount) + " seed " +
                 std::to_string(options.seed));
    EXPECT_EQ(table.FrameCount(), options.frameCount);
    EXPECT_EQ(summary.frameLineCount, options.frameCount);
    EXPECT_EQ(summary.skippedLineCount, options.otherLineCount);
    EXPECT_EQ(summary.shortFrameCount, options.shortFrameCount);
  }
}

TEST(GenerateLogTest, SameSeedSameBytesAndLayoutOptionsKeepTheValues) {
  const LogOptions plain{.frameCount = 30, .seed = 4, .otherLineCount = 2};
  const LogOptions spacedCrlf{
      .frameCount = 30, .seed = 4, .spaced = true, .crlf = true, .otherLineCount = 2};
  EXPECT_EQ(GenerateLog(plain), GenerateLog(plain));
  EXPECT_NE(GenerateLog(plain), GenerateLog({.frameCount = 30, .seed = 5, .otherLineCount = 2}));

  FrameTable a;
  FrameTable b;
  DecodeLogText(GenerateLog(plain), a);
  DecodeLogText(GenerateLog(spacedCrlf), b);
  ASSERT_EQ(b.FrameCount(), 30);
  for (int32_t k = 1; k <= 30; ++k) {
    EXPECT_EQ(a.Entry(k)->label, b.Entry(k)->label);
    EXPECT_EQ(a.Entry(k)->values, b.Entry(k)->values) << "frame " << k;
  }
}

// The simulated pass decodes to values an operator would believe: the
// generator's calibrations must have been inverted the right way round.
TEST(GenerateLogTest, ValuesLookLikeAPass) {
  FrameTable table;
  DecodeLogText(GenerateLog({.frameCount = 540, .seed = 11}), table);  // one orbit
  for (int32_t k = 1; k <= table.FrameCount(); ++k) {
    const auto& v = table.Entry(k)->values;
    SCOPED_TRACE("frame " + std::to_string(k));
    if (k > 1) {
      EXPECT_EQ(v[0] - table.Entry(k - 1)->values[0], 10.0);  // OBT.time in seconds
    }
    EXPECT_NEAR(v[28], 340, 30);        // EPS.Curr 3v3, mA
    EXPECT_NEAR(v[57], 7.85, 0.4);      // BAT.battery0Voltage, V
    EXPECT_NEAR(v[75], 286, 10);        // ADM.Temp
    EXPECT_NEAR(v[88], 22, 20);         // Temp BLACK_AL_SYP, C
    EXPECT_NEAR(v[110], 30000, 12000);  // Magn F (calc.), nT
    EXPECT_GE(v[103], -70);
    EXPECT_LE(v[103], 70);
  }
}

// Lost runs make the on-board time jump, evenly spread; after a reset the
// clock and the uptime count from the restart.
TEST(GenerateLogTest, LostRunsAndAClockReset) {
  FrameTable table;
  DecodeLogText(GenerateLog({.frameCount = 90, .lostRunCount = 2, .clockResetFrame = 70}), table);
  ASSERT_EQ(table.FrameCount(), 90);
  std::vector<int32_t> jumps;
  for (int32_t k = 2; k <= 90; ++k) {
    const double step = table.Entry(k)->values[0] - table.Entry(k - 1)->values[0];
    if (k == 70) {
      EXPECT_EQ(table.Entry(k)->values[0], 42);  // OBT.time
      EXPECT_EQ(table.Entry(k)->values[1], 42);  // OBT.uptime
    } else if (step != 10) {
      EXPECT_EQ(step, 310) << "frame " << k;
      jumps.push_back(k);
    }
  }
  EXPECT_EQ(jumps, (std::vector<int32_t>{31, 61}));
}

// The committed sample is this generator's output, so it can be made again.
TEST(GenerateLogTest, SampleLogIsReproducible) {
  std::ifstream in(PELIX3_SAMPLE_LOG, std::ios::binary);
  const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(sample, GenerateLog({.frameCount = 36,
                                 .seed = 7,
                                 .spaced = true,
                                 .otherLineCount = 4,
                                 .shortFrameCount = 2}));
}

}  // namespace
}  // namespace pelix3
