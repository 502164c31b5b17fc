/*
 * Reduces a limits file to a hash of what it means for counting, and turns a pass's limit tallies
 * into a blob of fixed-size entries and back. Values are copied byte for byte in native order,
 * which the static check pins to little-endian, and only levels that a channel reached take an
 * entry.
 */
#include "limit_counts_blob.h"

#include <bit>
#include <cstring>

#include "archive/content_hash.h"

namespace pelix3 {
namespace {

static_assert(std::endian::native == std::endian::little);

// Changes whenever the counting rules do, so that counts made under the old
// rules are made anew.
constexpr std::string_view kRulesEdition = "limits 1;";

template <typename Value>
void Append(std::string& bytes, Value value) {
  bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename Value>
Value Take(const char*& in) {
  Value value;
  std::memcpy(&value, in, sizeof value);
  in += sizeof value;
  return value;
}

// channel, level slot (0 yellow, 1 red), first frame, frames, worst value.
constexpr size_t kEntryBytes = 1 + 1 + 4 + 4 + 8;

}  // namespace

uint64_t LimitsHash(const LimitsFile& limits) {
  std::string bytes(kRulesEdition);
  for (size_t channel = 0; channel < limits.channels.size(); ++channel) {
    const std::optional<ChannelLimits>& channelLimits = limits.channels[channel];
    if (!channelLimits) continue;
    Append(bytes, static_cast<uint8_t>(channel));
    for (const std::optional<double>& bound : {channelLimits->redLow, channelLimits->yellowLow,
                                               channelLimits->yellowHigh, channelLimits->redHigh}) {
      // The presence byte keeps a missing bound apart from a bound of 0, which value_or alone
      // would make identical.
      Append(bytes, static_cast<uint8_t>(bound.has_value()));
      // "-0" and "0" are the same bound.
      Append(bytes, bound.value_or(0.0) + 0.0);
    }
    Append(bytes, channelLimits->after);
  }
  return ContentHash(bytes);
}

std::string EncodeLimitTallies(const LimitTallies& tallies) {
  std::string blob;
  for (size_t channel = 0; channel < tallies.channels.size(); ++channel) {
    for (size_t slot = 0; slot < 2; ++slot) {
      const LevelTally& tally = tallies.channels[channel][slot];
      // Only reached levels are stored, so a pass within all its limits gives an empty blob, which
      // decodes to default tallies.
      if (tally.frameCount == 0) continue;
      Append(blob, static_cast<uint8_t>(channel));
      Append(blob, static_cast<uint8_t>(slot));
      Append(blob, tally.firstFrame);
      Append(blob, tally.frameCount);
      Append(blob, tally.worstValue);
    }
  }
  return blob;
}

std::optional<LimitTallies> DecodeLimitTallies(std::string_view blob) {
  // Every entry is 18 bytes (1+1+4+4+8), so a 36-byte blob holds two entries and a 37-byte one is
  // refused.
  if (blob.size() % kEntryBytes != 0) return std::nullopt;
  LimitTallies tallies;
  for (const char* in = blob.data(); in != blob.data() + blob.size();) {
    const auto channel = Take<uint8_t>(in);
    const auto slot = Take<uint8_t>(in);
    // Checked before indexing so that a bad byte cannot reach past the arrays; a repeated channel
    // and slot overwrites the earlier entry.
    if (channel >= kChannelCount || slot > 1) return std::nullopt;
    LevelTally& tally = tallies.channels[channel][slot];
    tally.firstFrame = Take<int32_t>(in);
    tally.frameCount = Take<int32_t>(in);
    tally.worstValue = Take<double>(in);
  }
  return tallies;
}

}  // namespace pelix3
