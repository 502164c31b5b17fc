#include "decoder/log_decoder.h"

#include <cstring>

#include "channel_cut.h"
#include "decoder/channel_table.h"
#include "files/ascii.h"
#include "files/error_reason.h"
#include "line_scan.h"

namespace pelix3 {
namespace {

// Normalised positions (counted from 1, spaces removed) that carry meaning.
constexpr int kLabelLength = 5;
constexpr int kMarkerFirst = 27;
constexpr int kPayloadFirst = 29;
// Bits past the last field are never read, so a payload digit beyond the
// 250th cannot change a value; scanning stops there.
constexpr int kLastUsefulPosition = kPayloadFirst + kFullPayloadDigits - 1;
// The packed frame bits with room for the channel cut's reads.
constexpr size_t kPackedBytes = kFullPayloadDigits / 2 + 1 + kCutReadSlack;

void StoreChannels(const uint8_t* bytes, int bitCount, FrameRecord& entry) {
  double* values = entry.values.data();
  CutChannels(bytes, bitCount, values);
  values[kMagnitudeChannel] = FieldMagnitude(values[100], values[101], values[102]);
}

// A line's first normalised characters, up to and including the frame marker.
struct LineHead {
  char normalised[kLastUsefulPosition];  // room for the whole useful line
  int count = 0;                         // characters gathered so far
  size_t rest = 0;                       // where in the line gathering stopped
  bool isFrame = false;
};

LineHead ReadLineHead(std::string_view line) {
  LineHead head;
  head.rest = GatherNonSpaces(line, 0, head.normalised, head.count, kPayloadFirst - 1);
  head.isFrame = head.count == kPayloadFirst - 1 &&
                 AsciiUpper(head.normalised[kMarkerFirst - 1]) == 'F' &&
                 head.normalised[kMarkerFirst] == '0';
  return head;
}

bool IsBlank(std::string_view line) {
  return line.empty() || (line.size() == 1 && line[0] == '\r');
}

// Stores the frame line whose head passed the frame test as entry k; past the
// capacity it is only counted.
void DecodeFrameLine(std::string_view line, LineHead& head, int32_t k, FrameTable& table,
                     DecodeSummary& summary) {
  GatherNonSpaces(line, head.rest, head.normalised, head.count, kLastUsefulPosition);
  const char* normalised = head.normalised;
  ++summary.frameLineCount;
  const int payloadDigits = head.count - (kPayloadFirst - 1);
  if (payloadDigits < kFullPayloadDigits) ++summary.shortFrameCount;

  FrameRecord* const entry = table.MutableEntry(k);
  if (!entry) return;

  char label[kLabelLength];
  for (int i = 0; i < kLabelLength; ++i) label[i] = AsciiUpper(normalised[i]);
  entry->label.assign(label, kLabelLength);

  uint8_t bytes[kPackedBytes];
  PackHexDigits(normalised + (kPayloadFirst - 1), payloadDigits, bytes);
  // The cut's reads near the end pass the packed digits: make those bytes
  // zero rather than whatever the stack held.
  const size_t packed = static_cast<size_t>(payloadDigits + 1) / 2;
  std::memset(bytes + packed, 0, kCutReadSlack);
  StoreChannels(bytes, 4 * payloadDigits, *entry);
}

}  // namespace

DecodeSummary DecodeLogText(std::string_view text, FrameTable& table) {
  DecodeSummary summary;
  if (text.empty()) return summary;  // no lines at all
  // Lines end at line feeds; what follows the last one is a line too.
  for (size_t start = 0;;) {
    const void* found = std::memchr(text.data() + start, '\n', text.size() - start);
    const size_t end =
        found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
    const std::string_view line = text.substr(start, end - start);
    ++summary.lineCount;
    LineHead head = ReadLineHead(line);
    if (head.isFrame) {
      DecodeFrameLine(line, head, table.CountFrame(), table, summary);
    } else if (!IsBlank(line)) {
      ++summary.skippedLineCount;
    }
    if (!found) break;
    start = end + 1;
  }
  return summary;
}

DecodeSummary DecodeLogFile(const std::string& path, FrameTable& table, UnendedLastLine lastLine) {
  // A file too large for memory may not end the program: it adds no frames,
  // and the summary says why. Decoding itself allocates nothing, so the catch
  // guards the read.
  try {
    const ReadOutcome file = ReadWholeFile(path);
    if (!file.error.empty()) return {.readError = file.error};
    std::string_view text = file.text;
    int64_t leftOut = 0;
    if (lastLine == UnendedLastLine::LeftOut) {
      const size_t lastFeed = text.rfind('\n');
      const size_t ended = lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
      leftOut = static_cast<int64_t>(text.size() - ended);
      text = text.substr(0, ended);
    }
    DecodeSummary summary = DecodeLogText(text, table);
    summary.leftOutBytes = leftOut;
    return summary;
  } catch (...) {
    return {.readError = CurrentExceptionReason()};
  }
}

}  // namespace pelix3
