#include "decoder/log_decoder.h"

#include <algorithm>
#include <cstring>

#include "decoder/channel_cut.h"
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
// The packed frame bits with room for the channel cut's reads.
constexpr size_t kPackedBytes = FullPayloadDigits / 2 + 1 + CutReadSlack;

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void StoreChannels(const uint8_t* bytes, int bitCount, FrameRecord& entry) {
  double* values = entry.values.data();
  CutChannels(bytes, bitCount, values);
  values[MagnitudeChannel] = FieldMagnitude(values[100], values[101], values[102]);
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

  uint8_t bytes[kPackedBytes];
  PackHexDigits(normalised + (kPayloadFirst - 1), payloadDigits, bytes);
  // The cut's reads near the end pass the packed digits: make those bytes
  // zero rather than whatever the stack held.
  const size_t packed = static_cast<size_t>(payloadDigits + 1) / 2;
  std::memset(bytes + packed, 0, CutReadSlack);
  StoreChannels(bytes, 4 * payloadDigits, *entry);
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
