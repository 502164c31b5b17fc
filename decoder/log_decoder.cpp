#include "decoder/log_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "decoder/ascii.h"
#include "decoder/channel_cut.h"
#include "decoder/channel_table.h"
#include "decoder/line_scan.h"
#include "decoder/parallel_parts.h"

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

void StoreChannels(const uint8_t* bytes, int bitCount, FrameRecord& entry) {
  double* values = entry.values.data();
  CutChannels(bytes, bitCount, values);
  values[MagnitudeChannel] = FieldMagnitude(values[100], values[101], values[102]);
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
void DecodeFrameLine(std::string_view line, LineHead& head, int64_t k, FrameTable& table,
                     DecodeSummary& summary) {
  GatherNonSpaces(line, head.rest, head.normalised, head.count, kLastUsefulPosition);
  const char* normalised = head.normalised;
  ++summary.frameLineCount;
  const int payloadDigits = head.count - (kPayloadFirst - 1);
  if (payloadDigits < FullPayloadDigits) ++summary.shortFrameCount;

  FrameRecord* entry = k <= FrameCapacity ? table.MutableEntry(static_cast<int32_t>(k)) : nullptr;
  if (!entry) return;

  char label[kLabelLength];
  for (int i = 0; i < kLabelLength; ++i) label[i] = AsciiUpper(normalised[i]);
  entry->label.assign(label, kLabelLength);

  uint8_t bytes[kPackedBytes];
  PackHexDigits(normalised + (kPayloadFirst - 1), payloadDigits, bytes);
  // The cut's reads near the end pass the packed digits: make those bytes
  // zero rather than whatever the stack held.
  const size_t packed = static_cast<size_t>(payloadDigits + 1) / 2;
  std::memset(bytes + packed, 0, CutReadSlack);
  StoreChannels(bytes, 4 * payloadDigits, *entry);
}

// Calls onLine for each line of chunk, split at line feeds. Only the text's
// last chunk has a line after its last line feed (empty when the text ends
// with one); the others end exactly after a line feed.
template <typename OnLine>
void ForEachLine(std::string_view chunk, bool lastChunk, const OnLine& onLine) {
  size_t start = 0;
  while (lastChunk || start < chunk.size()) {
    const void* found = std::memchr(chunk.data() + start, '\n', chunk.size() - start);
    const size_t end =
        found ? static_cast<size_t>(static_cast<const char*>(found) - chunk.data()) : chunk.size();
    onLine(chunk.substr(start, end - start));
    if (!found) break;
    start = end + 1;
  }
}

int64_t CountFrameLines(std::string_view chunk, bool lastChunk) {
  int64_t frames = 0;
  ForEachLine(chunk, lastChunk,
              [&](std::string_view line) { frames += ReadLineHead(line).isFrame; });
  return frames;
}

// Decodes the lines of chunk, numbering its frames from firstNumber on.
DecodeSummary DecodeChunk(std::string_view chunk, bool lastChunk, int64_t firstNumber,
                          FrameTable& table) {
  DecodeSummary summary;
  ForEachLine(chunk, lastChunk, [&](std::string_view line) {
    ++summary.lineCount;
    LineHead head = ReadLineHead(line);
    if (head.isFrame) {
      DecodeFrameLine(line, head, firstNumber + summary.frameLineCount, table, summary);
    } else if (!IsBlank(line)) {
      ++summary.skippedLineCount;
    }
  });
  return summary;
}

// Cuts text into at most `parts` chunks of whole lines, each but the last
// ending just after a line feed.
std::vector<std::string_view> SplitAtLineFeeds(std::string_view text, int parts) {
  std::vector<std::string_view> chunks;
  size_t start = 0;
  for (int part = 1; part < parts; ++part) {
    const size_t aim =
        std::max(start, text.size() / static_cast<size_t>(parts) * static_cast<size_t>(part));
    const size_t feed = text.find('\n', aim);
    if (feed == std::string_view::npos) break;
    chunks.push_back(text.substr(start, feed + 1 - start));
    start = feed + 1;
  }
  chunks.push_back(text.substr(start));
  return chunks;
}

// Below this much text per part a thread costs more than it saves.
constexpr size_t kBytesPerPart = 512 * 1024;

}  // namespace

DecodeSummary DecodeLogTextInParts(std::string_view text, FrameTable& table, int parts) {
  DecodeSummary total;
  if (text.empty()) return total;
  const std::vector<std::string_view> chunks = SplitAtLineFeeds(text, std::max(parts, 1));
  const auto chunkCount = static_cast<int>(chunks.size());
  // Each chunk's frames are numbered on from those of the chunks before it, so
  // those are counted first (all but the last chunk, side by side).
  std::vector<int64_t> firstNumbers(chunks.size(), 0);
  RunParts(chunkCount - 1, [&](int part) {
    firstNumbers[static_cast<size_t>(part) + 1] =
        CountFrameLines(chunks[static_cast<size_t>(part)], false);
  });
  firstNumbers[0] = int64_t{table.FrameCount()} + 1;
  for (size_t i = 1; i < chunks.size(); ++i) firstNumbers[i] += firstNumbers[i - 1];

  std::vector<DecodeSummary> summaries(chunks.size());
  RunParts(chunkCount, [&](int part) {
    const auto i = static_cast<size_t>(part);
    summaries[i] = DecodeChunk(chunks[i], part == chunkCount - 1, firstNumbers[i], table);
  });
  for (const DecodeSummary& summary : summaries) {
    total.lineCount += summary.lineCount;
    total.frameLineCount += summary.frameLineCount;
    total.skippedLineCount += summary.skippedLineCount;
    total.shortFrameCount += summary.shortFrameCount;
  }
  table.CountFrames(total.frameLineCount);
  return total;
}

DecodeSummary DecodeLogText(std::string_view text, FrameTable& table) {
  return DecodeLogTextInParts(text, table, PartCount(text.size(), kBytesPerPart));
}

DecodeSummary DecodeLogFile(const std::string& path, FrameTable& table) {
  const ReadOutcome file = ReadWholeFile(path);
  DecodeSummary summary = DecodeLogText(file.text, table);
  summary.readError = file.error;
  return summary;
}

}  // namespace pelix3
