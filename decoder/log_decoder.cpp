#include "decoder/log_decoder.h"

#include <algorithm>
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

void StoreChannels(const uint8_t* bytes, int bitCount, double* values) {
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

// A frame line whose head passed the frame test, label upper-cased and
// payload packed, with the channel cut's slack zeroed after it.
struct PackedLine {
  char label[kLabelLength];
  int payloadDigits = 0;
  uint8_t bytes[kPackedBytes];
};

void PackFrameLine(std::string_view line, LineHead& head, PackedLine& packed) {
  GatherNonSpaces(line, head.rest, head.normalised, head.count, kLastUsefulPosition);
  const char* normalised = head.normalised;
  for (int i = 0; i < kLabelLength; ++i) packed.label[i] = AsciiUpper(normalised[i]);
  packed.payloadDigits = head.count - (kPayloadFirst - 1);
  PackHexDigits(normalised + (kPayloadFirst - 1), packed.payloadDigits, packed.bytes);
  // The cut's reads near the end pass the packed digits: make those bytes
  // zero rather than whatever the stack held.
  const size_t used = static_cast<size_t>(packed.payloadDigits + 1) / 2;
  std::memset(packed.bytes + used, 0, kCutReadSlack);
}

// Calls onFrameLine(line, head) for each frame line of text, in order, and
// counts the lines.
template <typename OnFrameLine>
DecodeSummary ScanLines(std::string_view text, OnFrameLine onFrameLine) {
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
      ++summary.frameLineCount;
      onFrameLine(line, head, summary);
    } else if (!IsBlank(line)) {
      ++summary.skippedLineCount;
    }
    if (!found) break;
    start = end + 1;
  }
  return summary;
}

void CountShortFrame(const PackedLine& packed, DecodeSummary& summary) {
  if (packed.payloadDigits < kFullPayloadDigits) ++summary.shortFrameCount;
}

}  // namespace

DecodeSummary DecodeLogText(std::string_view text, FrameTable& table) {
  return ScanLines(text, [&table](std::string_view line, LineHead& head, DecodeSummary& summary) {
    // Past the capacity a frame line is only counted (and checked for its length).
    FrameRecord* const entry = table.MutableEntry(table.CountFrame());
    PackedLine packed;
    PackFrameLine(line, head, packed);
    CountShortFrame(packed, summary);
    if (!entry) return;
    entry->label.assign(packed.label, kLabelLength);
    StoreChannels(packed.bytes, 4 * packed.payloadDigits, entry->values.data());
  });
}

DecodeSummary ScanFrameLines(std::string_view text,
                             const std::function<void(const FrameLine&)>& onFrame) {
  return ScanLines(text, [&onFrame](std::string_view line, LineHead& head, DecodeSummary& summary) {
    PackedLine packed;
    PackFrameLine(line, head, packed);
    CountShortFrame(packed, summary);
    onFrame(FrameLine{.label = std::string_view(packed.label, kLabelLength),
                      .payloadDigits = packed.payloadDigits,
                      .payload = packed.bytes});
  });
}

void ComputeFrameValues(const uint8_t* payload, int payloadDigits, FrameValues& values) {
  uint8_t bytes[kPackedBytes] = {};
  const int digits = payloadDigits < 0 ? 0 : std::min(payloadDigits, kFullPayloadDigits);
  std::memcpy(bytes, payload, static_cast<size_t>(digits + 1) / 2);
  StoreChannels(bytes, 4 * digits, values.data());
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
