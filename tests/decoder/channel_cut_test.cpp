#include "channel_cut.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "decoder/channel_table.h"
#include "decoder/cpu_tier.h"
#include "decoder/log_decoder.h"

namespace pelix3 {
namespace {

constexpr size_t kPayloadBytes = kFullPayloadDigits / 2;
using Payload = std::array<uint8_t, kPayloadBytes + kCutReadSlack>;

// The vector loop and the portable one, bit for bit (memcmp, so that -0 and
// NaN patterns could not hide), on random and extreme whole payloads.
TEST(CutChannels, VectorLoopAgreesWithThePortableOneBitForBit) {
  if (ActiveCpuTier() >= CpuTier::Avx2) {
    EXPECT_TRUE(CutChannelsVectorised());
  }
  std::mt19937 rng(77);
  for (int trial = 0; trial < 2000; ++trial) {
    Payload payload{};
    const uint8_t fill = std::array<uint8_t, 4>{0x00, 0xFF, 0x80, 0x7F}[trial % 4];
    for (size_t i = 0; i < kPayloadBytes; ++i)
      payload[i] = trial < 8 ? fill : static_cast<uint8_t>(rng());
    // Bytes past the payload must not leak into any value.
    for (size_t i = kPayloadBytes; i < payload.size(); ++i)
      payload[i] = static_cast<uint8_t>(rng());
    std::array<double, kCutChannelCount> fast{};
    std::array<double, kCutChannelCount> portable{};
    CutChannels(payload.data(), kFrameBitsUsed + trial % 4, fast.data());
    CutChannelsPortable(payload.data(), kFrameBitsUsed + trial % 4, portable.data());
    for (int c = 0; c < kCutChannelCount; ++c) {
      const auto i = static_cast<size_t>(c);
      ASSERT_EQ(std::memcmp(&fast[i], &portable[i], sizeof(double)), 0)
          << "trial " << trial << " channel " << c << ": " << fast[i] << " vs " << portable[i];
    }
  }
}

TEST(CutChannels, WritesNoValueBeyondChannel109) {
  Payload payload{};
  payload.fill(0xFF);
  std::array<double, kCutChannelCount + 2> values;
  values.fill(-7.0);
  CutChannels(payload.data(), kFrameBitsUsed, values.data());
  EXPECT_EQ(values[kCutChannelCount - 1], 1.0);  // channel 109, one bit
  EXPECT_EQ(values[kCutChannelCount], -7.0);
  EXPECT_EQ(values[kCutChannelCount + 1], -7.0);
}

}  // namespace
}  // namespace pelix3
