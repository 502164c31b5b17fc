#include "decoder/log_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "decoder/channel_table.h"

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

constexpr std::array<int8_t, 256> kDigitValues = [] {
  std::array<int8_t, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[static_cast<size_t>(c)] = static_cast<int8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c)
    table[static_cast<size_t>(c)] = static_cast<int8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c)
    table[static_cast<size_t>(c)] = static_cast<int8_t>(c - 'a' + 10);
  return table;  // every other character reads as digit 0
}();

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Power calibrations of narrow fields are looked up: the same std::pow results,
// computed once instead of per frame.
struct PowerTables {
  std::array<std::vector<double>, ChannelCount> byChannel;
  PowerTables() {
    for (size_t c = 0; c < ChannelTable.size(); ++c) {
      const ChannelSpec& spec = ChannelTable[c];
      if (spec.calibration.kind != CalibrationKind::Power || spec.width > 12) continue;
      auto& values = byChannel[c];
      values.resize(size_t{1} << spec.width);
      for (size_t raw = 0; raw < values.size(); ++raw) {
        values[raw] = Calibrate(spec.calibration, static_cast<int32_t>(raw));
      }
    }
  }
};

const PowerTables& Powers() {
  static const PowerTables tables;
  return tables;
}

// The bits of one frame's payload, most significant first, as bytes.
struct FrameBits {
  std::array<uint8_t, kPackedBytes> bytes{};
  int bitCount = 0;

  // The n bits (1..32) from 0-based bit position first, as a number whose
  // last bit is the least significant.
  uint32_t Extract(int first, int n) const {
    const size_t byte = static_cast<size_t>(first) / 8;
    uint64_t word = 0;
    for (size_t i = 0; i < 8; ++i) word = (word << 8) | bytes[byte + i];
    word <<= (first % 8);
    return static_cast<uint32_t>(word >> (64 - n));
  }
};

int32_t Convert(Conversion conversion, uint32_t field) {
  const auto u = static_cast<int32_t>(field);
  switch (conversion) {
    case Conversion::S16:
      return u >= 32768 ? u - 65535 : u;
    case Conversion::S8:
      return u >= 127 ? u - 255 : u;
    case Conversion::U:
    case Conversion::None:
      break;
  }
  return u;
}

void StoreChannels(const FrameBits& bits, FrameRecord& entry) {
  const PowerTables& powers = Powers();
  for (int c = 0; c < CutChannelCount; ++c) {
    const ChannelSpec& spec = ChannelTable[static_cast<size_t>(c)];
    const int first = spec.start - 1;
    // A field cut short by the end of the payload reads only its existing bits.
    const int n = std::min(spec.width, std::max(0, bits.bitCount - first));
    const uint32_t field = n > 0 ? bits.Extract(first, n) : 0;
    const int32_t raw = Convert(spec.conversion, field);
    const auto& lookup = powers.byChannel[static_cast<size_t>(c)];
    entry.values[static_cast<size_t>(c)] =
        (!lookup.empty() && raw >= 0 && static_cast<size_t>(raw) < lookup.size())
            ? lookup[static_cast<size_t>(raw)]
            : Calibrate(spec.calibration, raw);
  }
  entry.values[MagnitudeChannel] =
      FieldMagnitude(entry.values[100], entry.values[101], entry.values[102]);
}

void DecodeLine(std::string_view line, FrameTable& table, DecodeSummary& summary) {
  char label[kLabelLength] = {};
  char marker[2] = {};
  FrameBits bits;
  int position = 0;  // in the normalised line
  for (const char c : line) {
    if (c == ' ') continue;
    ++position;
    if (position <= kLabelLength) {
      label[position - 1] = Upper(c);
    } else if (position < kPayloadFirst) {
      if (position >= kMarkerFirst) marker[position - kMarkerFirst] = Upper(c);
    } else {
      const int digit = kDigitValues[static_cast<unsigned char>(c)];
      const int index = position - kPayloadFirst;
      bits.bytes[static_cast<size_t>(index / 2)] |=
          static_cast<uint8_t>((index % 2 == 0) ? digit << 4 : digit);
      if (position == kLastUsefulPosition) break;
    }
  }
  if (marker[0] != 'F' || marker[1] != '0') {
    const bool blank = line.empty() || (line.size() == 1 && line[0] == '\r');
    if (!blank) ++summary.skippedLineCount;
    return;
  }
  ++summary.frameLineCount;
  const int payloadDigits = position - kPayloadFirst + 1;
  if (payloadDigits < FullPayloadDigits) ++summary.shortFrameCount;
  bits.bitCount = 4 * std::max(0, payloadDigits);

  const int32_t k = table.CountFrame();
  FrameRecord* entry = table.MutableEntry(k);
  if (!entry) return;  // counted past the capacity, not stored
  entry->label.assign(label, kLabelLength);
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
