/*
 * Checks the static channel table against the frame layout and the calibration formulas, reading
 * kChannelTable directly by channel number. The expected widths, formats, conversions, captions
 * and calibrated values are written out here rather than taken from the table. A change to any
 * table row therefore shows up as a mismatch. Calibrate and FieldMagnitude are checked against
 * known numbers, some compared exactly to the last bit.
 */
#include "decoder/channel_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace pelix3 {
namespace {

TEST(kChannelTable, FieldsTileBits1To997WithoutGapOrOverlap) {
  // Bits are counted from 1, and each field must begin where the previous one ended. For example,
  // channel 0 at start 1 with width 32 forces channel 1 to start at 33.
  int next = 1;
  for (int c = 0; c < kCutChannelCount; ++c) {
    const ChannelSpec& spec = kChannelTable[static_cast<size_t>(c)];
    EXPECT_EQ(spec.start, next) << "channel " << c;
    EXPECT_GE(spec.width, 1) << "channel " << c;
    EXPECT_LE(spec.width, 32) << "channel " << c;
    next = spec.start + spec.width;
  }
  // After the loop, next is one past the last bit used, so next - 1 must equal kFrameBitsUsed.
  EXPECT_EQ(next - 1, kFrameBitsUsed);
  // The loop only covers the cut channels, so the magnitude channel is checked separately: it must
  // carry the Magnitude calibration kind.
  EXPECT_EQ(kChannelTable[kMagnitudeChannel].calibration.kind, CalibrationKind::Magnitude);
}

TEST(kChannelTable, WidthsMatchTheFrameLayout) {
  const std::vector<std::pair<int, std::vector<int>>> byWidth = {
      {32, {0, 1, 2, 6, 7}},
      {16, {3, 27, 50, 70, 76, 92, 97, 98, 99, 100, 101, 102}},
      {14, {5}},
      {12, {88, 89, 90, 91}},
      {10, {28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
            45, 46, 47, 48, 49, 54, 55, 56, 57, 58, 59, 63, 64, 65, 66, 75, 85}},
      {8, {19, 20, 69, 71, 72, 73, 74,  77,  78,  79,  80,  81,
           82, 83, 84, 86, 87, 94, 103, 104, 105, 106, 107, 108}},
      {4, {11, 24, 25}},
      {3, {8, 16, 17, 26, 93}},
      {2, {4, 10}},
  };
  // Channels listed under a width are collected here so that the second loop can require width 1
  // of every other cut channel; a widened channel left out of the list fails there.
  std::set<int> listed;
  for (const auto& [width, channels] : byWidth) {
    for (const int c : channels) {
      EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].width, width) << "channel " << c;
      listed.insert(c);
    }
  }
  for (int c = 0; c < kCutChannelCount; ++c) {
    if (!listed.count(c)) {
      EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].width, 1) << "channel " << c;
    }
  }
}

TEST(kChannelTable, DisplayFormatsAndSignedConversions) {
  const std::set<int> boolean = {16, 17, 22, 23, 60, 67, 68, 95, 109};
  std::set<int> fixed2 = {71, 72, 85, 86};
  for (int c = 28; c <= 49; ++c) fixed2.insert(c);
  for (int c : {54, 55, 56, 57, 58, 59, 63, 64, 65, 66, 88, 89, 90, 91}) fixed2.insert(c);
  for (int c = 0; c < kChannelCount; ++c) {
    // The chain picks the first match, so a channel placed in both sets would be expected as
    // Boolean. Only channel 50 is Hex.
    const DisplayFormat expected = boolean.count(c)  ? DisplayFormat::Boolean
                                   : fixed2.count(c) ? DisplayFormat::Fixed2
                                   : c == 50         ? DisplayFormat::Hex
                                                     : DisplayFormat::Integer;
    EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].display, expected) << "channel " << c;
    // Channels 97–102 are S16, channels 75 and 103–108 are S8, channel 110 is None, and every
    // other channel is U.
    const Conversion conversion = (c >= 97 && c <= 102)                 ? Conversion::S16
                                  : (c == 75 || (c >= 103 && c <= 108)) ? Conversion::S8
                                  : c == 110                            ? Conversion::None
                                                                        : Conversion::U;
    EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].conversion, conversion) << "channel " << c;
  }
}

TEST(kChannelTable, CaptionsAndUnitsAsShown) {
  EXPECT_EQ(kChannelTable[0].caption, "OBT.time");
  EXPECT_EQ(kChannelTable[0].unit, "");
  EXPECT_EQ(kChannelTable[33].caption, "SA Y Fix Volt");
  EXPECT_EQ(kChannelTable[33].unit, "V");
  EXPECT_EQ(kChannelTable[110].caption, "Magn F (calc.)");
  for (int c : {100, 101, 102, 110}) EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].unit, "nT");
  for (int c = 3; c <= 6; ++c)
    EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].caption, "ED.lastEvent");
  for (int c = 77; c <= 84; ++c)
    EXPECT_EQ(kChannelTable[static_cast<size_t>(c)].caption, "AMAC.arrayTemp");
  // The caption text of channels 90 and 91 is not pinned, only that the two are equal.
  EXPECT_EQ(kChannelTable[90].caption, kChannelTable[91].caption);
}

TEST(Calibrate, KnownValues) {
  const struct {
    int channel;
    int32_t raw;
    double expected;
    double tolerance;
  } cases[] = {
      {28, 0, 4428.10071, 0},
      {32, 0, 32.09767, 0},
      {54, 0, 2926, 0},
      {57, 0, 9.798896, 0},
      {63, 0, 0, 0},
      {71, 0, 0, 0},
      {65, 0, 1088.7, 0},
      {75, 0, 190.13, 0},
      {85, 0, -50, 0},
      {86, 0, 193.672, 0},
      {87, 0, 193.672, 0},
      {88, 0, 75.244, 0},
      {28, 1023, -227.07102, 1e-9},
      {75, 126, 226.99508, 1e-9},
      {75, -128, 152.67976, 1e-9},
      {75, 768, 414.83144, 1e-9},
      {63, 1000, 239.0, 1e-9},
      {100, 3, 218.97, 1e-9},
      {101, -4, -291.96, 1e-9},
      {0, -1, -1, 0},
      {85, 155, 0.0, 1e-9},
  };
  for (const auto& c : cases) {
    const double value =
        Calibrate(kChannelTable[static_cast<size_t>(c.channel)].calibration, c.raw);
    // A zero tolerance selects an exact comparison. For example, raw 0 on a linear channel must
    // give its offset exactly, such as 4428.10071 for channel 28.
    if (c.tolerance == 0) {
      EXPECT_EQ(value, c.expected) << "channel " << c.channel;
    } else {
      EXPECT_NEAR(value, c.expected, c.tolerance) << "channel " << c.channel;
    }
  }
}

// Channel 28 at raw 1023 gives -4.55051 × 1023 + 4428.10071 = -227.07102. The loop below compares
// with EXPECT_EQ, so the multiply must happen before the add, with no other rounding.
TEST(Calibrate, LinearIsProductOfNegatedScaleThenOffset) {
  // The same expression written out, to pin the evaluation order bit for bit.
  const double scale = -4.55051;
  for (int32_t raw : {1, 7, 333, 1023}) {
    const double product = scale * static_cast<double>(raw);
    EXPECT_EQ(Calibrate(kChannelTable[28].calibration, raw), product + 4428.10071);
  }
  // With 72.99 × (3, 4) as inputs, a 3-4-5 triangle gives 72.99 × 5 = 364.95.
  EXPECT_NEAR(FieldMagnitude(218.97, 291.96, 0), 364.95, 1e-9);
  EXPECT_EQ(FieldMagnitude(0, 0, 0), 0.0);
}

}  // namespace
}  // namespace pelix3
