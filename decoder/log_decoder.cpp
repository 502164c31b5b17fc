#include "decoder/log_decoder.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "decoder/channel_table.h"
#include "decoder/line_scan.h"

namespace pelix3 {
namespace {

// Normalised positions (counted from 1, spaces removed) that carry meaning.
constexpr int kLabelLength = 5;
constexpr int kMarkerFirst = 27;
constexpr int kPayloadFirst = 29;
// Bits past the last field are never read, so a payload digit beyond the
// 250th cannot change a value; scanning stops there.
constexpr int kLastUsefulPosition = kPayloadFirst + FullPayloadDigits - 1;
// The packed frame bits with room for an eight-byte read at any field start.
constexpr size_t kPackedBytes = FullPayloadDigits / 2 + 1 + 8;

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Everything the per-frame loop needs about one channel, flattened once so the
// hot loop is the same few branch-free steps for every channel.
struct ChannelPlan {
  int first = 0;  // 0-based bit position
  int width = 0;
  // raw = u >= threshold ? u - subtrahend : u, which covers U, S8 and S16.
  int32_t threshold = INT32_MAX;
  int32_t subtrahend = 0;
  // value = scale * raw + offset. Plain raw values (1, 0) and pure products
  // (offset 0) come out bit for bit as their own formulas: raw is an integer,
  // so the product is never -0.
  double scale = 1.0;
  double offset = 0.0;
  // Power calibrations of narrow fields are looked up: the same std::pow
  // results, computed once instead of per frame.
  std::vector<double> powers;
};

using DecodePlan = std::array<ChannelPlan, CutChannelCount>;

DecodePlan MakePlan() {
  DecodePlan plan;
  for (int c = 0; c < CutChannelCount; ++c) {
    const ChannelSpec& spec = ChannelTable[static_cast<size_t>(c)];
    ChannelPlan& channel = plan[static_cast<size_t>(c)];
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
        // Only unsigned fields carry powers, so raw indexes the whole table.
        channel.powers.resize(size_t{1} << spec.width);
        for (size_t raw = 0; raw < channel.powers.size(); ++raw) {
          channel.powers[raw] = Calibrate(calibration, static_cast<int32_t>(raw));
        }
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

// The bits of one frame's payload, most significant first, as bytes.
struct FrameBits {
  std::array<uint8_t, kPackedBytes> bytes{};
  int bitCount = 0;

  // The n bits (1..32) from 0-based bit position first, as a number whose
  // last bit is the least significant.
  uint32_t Extract(int first, int n) const {
    uint64_t word = 0;
    std::memcpy(&word, &bytes[static_cast<size_t>(first) / 8], sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
    word <<= (first % 8);
    return static_cast<uint32_t>(word >> (64 - n));
  }
};

double ChannelValue(const ChannelPlan& channel, uint32_t field) {
  const auto u = static_cast<int32_t>(field);
  const int32_t raw = u >= channel.threshold ? u - channel.subtrahend : u;
  if (!channel.powers.empty()) return channel.powers[static_cast<uint32_t>(raw)];
  return channel.scale * static_cast<double>(raw) + channel.offset;
}

void StoreChannels(const FrameBits& bits, FrameRecord& entry) {
  const DecodePlan& plan = Plan();
  if (bits.bitCount >= FrameBitsUsed) {
    for (size_t c = 0; c < plan.size(); ++c) {
      entry.values[c] = ChannelValue(plan[c], bits.Extract(plan[c].first, plan[c].width));
    }
  } else {
    for (size_t c = 0; c < plan.size(); ++c) {
      const ChannelPlan& channel = plan[c];
      // A field cut short by the end of the payload reads only its existing bits.
      const int n = std::min(channel.width, std::max(0, bits.bitCount - channel.first));
      entry.values[c] = ChannelValue(channel, n > 0 ? bits.Extract(channel.first, n) : 0);
    }
  }
  entry.values[MagnitudeChannel] =
      FieldMagnitude(entry.values[100], entry.values[101], entry.values[102]);
}

void DecodeLine(std::string_view line, FrameTable& table, DecodeSummary& summary) {
  // The first kLastUsefulPosition characters of the normalised line.
  char normalised[kLastUsefulPosition];
  int count = 0;
  const size_t rest = GatherNonSpaces(line, 0, normalised, count, kPayloadFirst - 1);
  if (count < kPayloadFirst - 1 || Upper(normalised[kMarkerFirst - 1]) != 'F' ||
      normalised[kMarkerFirst] != '0') {
    const bool blank = line.empty() || (line.size() == 1 && line[0] == '\r');
    if (!blank) ++summary.skippedLineCount;
    return;
  }
  GatherNonSpaces(line, rest, normalised, count, kLastUsefulPosition);

  ++summary.frameLineCount;
  const int payloadDigits = count - (kPayloadFirst - 1);
  if (payloadDigits < FullPayloadDigits) ++summary.shortFrameCount;

  const int32_t k = table.CountFrame();
  FrameRecord* entry = table.MutableEntry(k);
  if (!entry) return;  // counted past the capacity, not stored

  char label[kLabelLength];
  for (int i = 0; i < kLabelLength; ++i) label[i] = Upper(normalised[i]);
  entry->label.assign(label, kLabelLength);

  FrameBits bits;
  bits.bitCount = 4 * payloadDigits;
  PackHexDigits(normalised + (kPayloadFirst - 1), payloadDigits, bits.bytes.data());
  StoreChannels(bits, *entry);
}

}  // namespace

DecodeSummary DecodeLogText(std::string_view text, FrameTable& table) {
  DecodeSummary summary;
  if (text.empty()) return summary;
  size_t start = 0;
  for (;;) {
    const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
    const size_t end =
        found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    ++summary.lineCount;
    DecodeLine(text.substr(start, end - start), table, summary);
    if (!found) break;
    start = end + 1;  // a final line feed leaves one empty last line
  }
  return summary;
}

DecodeSummary DecodeLogFile(const std::string& path, FrameTable& table) {
  const ReadOutcome file = ReadWholeFile(path);
  DecodeSummary summary = DecodeLogText(file.text, table);
  summary.readError = file.error;
  return summary;
}

}  // namespace pelix3
