#include "channel_cut.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

#include "decoder/channel_table.h"
#include "decoder/cpu_tier.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pelix3 {
namespace {

// Everything the per-frame loops need about one cut channel, flattened once.
struct ChannelPlan {
  int32_t index = 0;  // the channel
  int32_t first = 0;  // 0-based bit position
  int32_t width = 0;
  // raw = u >= threshold ? u - subtrahend : u, which covers U, S8 and S16.
  int32_t threshold = INT32_MAX;
  int32_t subtrahend = 0;
  // value = scale * raw + offset. Plain raw values (1, 0) and pure products
  // (offset 0) come out bit for bit as their own formulas: raw is an integer,
  // so the product is never -0.
  double scale = 1.0;
  double offset = 0.0;
  // Power calibrations of narrow unsigned fields are looked up, indexed by
  // raw: the same std::pow results, computed once instead of per frame.
  std::vector<double> powers;
};

using DecodePlan = std::array<ChannelPlan, kCutChannelCount>;

DecodePlan MakePlan() {
  DecodePlan plan;
  for (int c = 0; c < kCutChannelCount; ++c) {
    const ChannelSpec& spec = kChannelTable[static_cast<size_t>(c)];
    ChannelPlan& channel = plan[static_cast<size_t>(c)];
    channel.index = c;
    channel.first = spec.start - 1;
    channel.width = spec.width;
    if (spec.conversion == Conversion::S16) {
      channel.threshold = 32768;
      channel.subtrahend = 65535;
    } else if (spec.conversion == Conversion::S8) {
      channel.threshold = 127;
      channel.subtrahend = 255;
    }
    const Calibration& calibration = spec.calibration;
    switch (calibration.kind) {
      case CalibrationKind::Linear:
        channel.scale = calibration.scale;
        channel.offset = calibration.offset;
        break;
      case CalibrationKind::Scale:
        channel.scale = calibration.scale;
        break;
      case CalibrationKind::Power:
        channel.powers.resize(size_t{1} << spec.width);
        for (size_t raw = 0; raw < channel.powers.size(); ++raw)
          channel.powers[raw] = Calibrate(calibration, static_cast<int32_t>(raw));
        break;
      case CalibrationKind::Raw:
      case CalibrationKind::Magnitude:
        break;
    }
  }
  return plan;
}

const DecodePlan& Plan() {
  static const DecodePlan plan = MakePlan();
  return plan;
}

// The n bits (1..32) from 0-based bit position first, as a number whose last
// bit is the least significant.
uint32_t Extract(const uint8_t* bytes, int32_t first, int32_t n) {
  uint64_t word = 0;
  std::memcpy(&word, bytes + first / 8, sizeof word);
  if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
  return static_cast<uint32_t>((word << (first % 8)) >> (64 - n));
}

double ChannelValue(const ChannelPlan& channel, uint32_t field) {
  if (!channel.powers.empty()) return channel.powers[field];
  const auto u = static_cast<int32_t>(field);
  // Without a branch: signed fields hold noise-like data a predictor cannot learn.
  const int32_t raw = u - (channel.subtrahend & -static_cast<int32_t>(u >= channel.threshold));
  return channel.scale * static_cast<double>(raw) + channel.offset;
}

#if defined(__x86_64__)

// The AVX2 loop pays for its length where a user waits: it makes opening a
// large log in the window faster (bench/README.md has the figures).
//
// The plan again for the AVX2 loop, which takes eight channels a step in
// 32-bit lanes. Every field, with the bits before it in its first byte, fits
// in 32 bits, and each run of four channels lies within sixteen bytes: one
// in-lane byte shuffle of two such windows then places each field's bytes,
// most significant first, in its lane. Power channels pass through as raw
// values and are looked up afterwards.
constexpr int kLanes = 8;
constexpr int kLanesPerWindow = 4;
constexpr int kWindowBytes = 16;
constexpr int kPaddedChannels = (kCutChannelCount + kLanes - 1) / kLanes * kLanes;
constexpr int kWindows = kPaddedChannels / kLanesPerWindow;

struct VectorPlan {
  bool usable = true;                           // false if some field breaks the layout above
  std::array<int32_t, kWindows> windowStart{};  // byte where each window starts
  alignas(32) std::array<int8_t, kPaddedChannels * 4> shuffle{};      // 4 bytes a lane
  alignas(32) std::array<int32_t, kPaddedChannels> lead{};            // first % 8
  alignas(32) std::array<int32_t, kPaddedChannels> drop{};            // 32 - width
  alignas(32) std::array<int32_t, kPaddedChannels> thresholdBelow{};  // threshold - 1
  alignas(32) std::array<int32_t, kPaddedChannels> subtrahend{};
  alignas(32) std::array<double, kPaddedChannels> scale{};
  alignas(32) std::array<double, kPaddedChannels> offset{};
  std::vector<const ChannelPlan*> powerChannels;
};

VectorPlan MakeVectorPlan() {
  VectorPlan vector;
  vector.shuffle.fill(-128);  // a negative index shuffles in zero
  vector.drop.fill(32);       // padding lanes shift out to 0
  vector.thresholdBelow.fill(INT32_MAX);
  for (int c = 0; c < kCutChannelCount; ++c) {
    const auto i = static_cast<size_t>(c);
    const ChannelPlan& channel = Plan()[i];
    const int32_t firstByte = channel.first / 8;
    const int32_t lastByte = (channel.first + channel.width - 1) / 8;
    const auto window = static_cast<size_t>(c / kLanesPerWindow);
    if (c % kLanesPerWindow == 0) vector.windowStart[window] = firstByte;
    const int32_t from = firstByte - vector.windowStart[window];
    if (channel.first % 8 + channel.width > 32 ||
        lastByte - vector.windowStart[window] >= kWindowBytes)
      vector.usable = false;
    // Lane bytes in memory order are least significant first: the field's
    // first byte goes last. Bytes past the field are shifted out anyway.
    for (int b = 0; b < 4 && firstByte + b <= lastByte; ++b)
      vector.shuffle[i * 4 + static_cast<size_t>(3 - b)] = static_cast<int8_t>(from + b);
    vector.lead[i] = channel.first % 8;
    vector.drop[i] = 32 - channel.width;
    vector.thresholdBelow[i] = channel.threshold - 1;
    vector.subtrahend[i] = channel.subtrahend;
    vector.scale[i] = channel.scale;
    vector.offset[i] = channel.offset;
    if (!channel.powers.empty()) {
      vector.thresholdBelow[i] = INT32_MAX;
      vector.subtrahend[i] = 0;
      vector.scale[i] = 1.0;
      vector.offset[i] = 0.0;
      vector.powerChannels.push_back(&channel);
    }
  }
  return vector;
}

const VectorPlan& TheVectorPlan() {
  static const VectorPlan plan = MakeVectorPlan();
  return plan;
}

template <typename T>
__attribute__((target("avx2"))) inline __m256i Load8(const std::array<T, kPaddedChannels>& lanes,
                                                     int c) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(&lanes[static_cast<size_t>(c)]));
}

// scale * raw + offset for the four channels from c on.
__attribute__((target("avx2"))) inline __m256d Calibrate4(const VectorPlan& plan, __m128i raw,
                                                          int c) {
  const __m256d product =
      _mm256_mul_pd(_mm256_cvtepi32_pd(raw), _mm256_load_pd(&plan.scale[static_cast<size_t>(c)]));
  return _mm256_add_pd(product, _mm256_load_pd(&plan.offset[static_cast<size_t>(c)]));
}

// A whole payload. Multiplying and then adding in separate instructions keeps
// every value bit for bit the scalar result.
__attribute__((target("avx2"))) void CutFullAvx2(const VectorPlan& plan, const uint8_t* bytes,
                                                 double* values) {
  for (int c = 0; c < kPaddedChannels; c += kLanes) {
    const auto window = static_cast<size_t>(c / kLanesPerWindow);
    const __m256i windows =
        _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(bytes + plan.windowStart[window + 1]),
                            reinterpret_cast<const __m128i*>(bytes + plan.windowStart[window]));
    const __m256i shuffle = _mm256_load_si256(
        reinterpret_cast<const __m256i*>(&plan.shuffle[static_cast<size_t>(c) * 4]));
    __m256i u = _mm256_shuffle_epi8(windows, shuffle);
    u = _mm256_srlv_epi32(_mm256_sllv_epi32(u, Load8(plan.lead, c)), Load8(plan.drop, c));
    const __m256i over = _mm256_cmpgt_epi32(u, Load8(plan.thresholdBelow, c));
    const __m256i raw = _mm256_sub_epi32(u, _mm256_and_si256(over, Load8(plan.subtrahend, c)));
    _mm256_storeu_pd(values + c, Calibrate4(plan, _mm256_castsi256_si128(raw), c));
    const __m256d high = Calibrate4(plan, _mm256_extracti128_si256(raw, 1), c + 4);
    if (c + kLanes <= kCutChannelCount) {
      _mm256_storeu_pd(values + c + 4, high);
    } else {  // the last step ends in two channels and two padding lanes
      static_assert(kCutChannelCount % kLanes == 6);
      _mm_storeu_pd(values + c + 4, _mm256_castpd256_pd128(high));
    }
  }
  for (const ChannelPlan* channel : plan.powerChannels)
    values[channel->index] = channel->powers[Extract(bytes, channel->first, channel->width)];
}

const VectorPlan* UsableVectorPlan() {
  static const VectorPlan* plan =
      ActiveCpuTier() >= CpuTier::Avx2 && TheVectorPlan().usable ? &TheVectorPlan() : nullptr;
  return plan;
}

#endif

}  // namespace

void CutChannelsPortable(const uint8_t* bytes, int bitCount, double* values) {
  const DecodePlan& plan = Plan();
  for (size_t c = 0; c < plan.size(); ++c) {
    const ChannelPlan& channel = plan[c];
    const int32_t n = std::min(channel.width, std::max(0, bitCount - channel.first));
    values[c] = ChannelValue(channel, n > 0 ? Extract(bytes, channel.first, n) : 0);
  }
}

bool CutChannelsVectorised() {
#if defined(__x86_64__)
  return UsableVectorPlan() != nullptr;
#else
  return false;
#endif
}

void CutChannels(const uint8_t* bytes, int bitCount, double* values) {
#if defined(__x86_64__)
  if (bitCount >= kFrameBitsUsed) {
    if (const VectorPlan* plan = UsableVectorPlan()) {
      CutFullAvx2(*plan, bytes, values);
      return;
    }
  }
#endif
  CutChannelsPortable(bytes, bitCount, values);
}

}  // namespace pelix3
