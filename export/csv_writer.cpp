#include "export/csv_writer.h"

#include <algorithm>
#include <vector>

#include "decoder/parallel_parts.h"
#include "decoder/value_format.h"

namespace pelix3 {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Typical fields ("4428.10;", "0.00;") stay below this; longer ones only
// make the text grow once or twice.
constexpr size_t kReservedPerValue = 10;

// The block in which fields are formatted before they are handed over.
constexpr size_t kFormatBlock = 8192;

// Hands the lines of frames first..last (1-based, inclusive) to take, in
// pieces of a few kilobytes; stops early when take returns false.
template <typename Take>
bool FormatFrameLines(const FrameTable& table, int32_t first, int32_t last, char decimalPoint,
                      const Take& take) {
  // Fields are formatted into a local buffer and handed over in blocks, which
  // keeps the per-value work to the digits themselves.
  char buffer[kFormatBlock];
  char* const flushAt = buffer + sizeof buffer - Fixed2MaxLength - kLineEnd.size() - 1;
  char* out = buffer;
  const auto flush = [&] {
    const bool taken = take(std::string_view(buffer, static_cast<size_t>(out - buffer)));
    out = buffer;
    return taken;
  };
  for (int32_t k = first; k <= last; ++k) {
    // Above the capacity nothing was stored: the line is its line end alone.
    if (const FrameRecord* entry = table.Entry(k)) {
      for (const double value : entry->values) {
        if (out > flushAt && !flush()) return false;
        out = WriteFixed2(out, value, decimalPoint);
        *out++ = ';';
      }
    }
    if (out > flushAt && !flush()) return false;
    out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
  }
  return flush();
}

size_t ReservationFor(int32_t frames, int32_t storedFrames) {
  return static_cast<size_t>(storedFrames) * ChannelCount * kReservedPerValue +
         static_cast<size_t>(frames) * kLineEnd.size();
}

// Below this many frames a thread costs more than it saves.
constexpr size_t kFramesPerPart = 1000;
// The first part reaches the sink in pieces of about this size.
constexpr size_t kSinkPiece = size_t{1} << 20;

}  // namespace

bool WriteCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint,
              const CsvSink& sink) {
  const int32_t frameCount = std::max(table.FrameCount(), int32_t{0});
  const int32_t storedCount = std::min(frameCount, FrameCapacity);

  // The stored frames are formatted in parts side by side. The first part goes
  // to the sink as it is made, from the calling thread; the others are kept
  // until it is done and then follow in order.
  const int parts = PartCount(static_cast<size_t>(storedCount), kFramesPerPart);
  const auto partEnd = [&](int part) {  // the last frame of a part
    if (part == parts - 1) return frameCount;
    return static_cast<int32_t>(static_cast<int64_t>(storedCount) * (part + 1) / parts);
  };
  const auto partStart = [&](int part) { return part == 0 ? 1 : partEnd(part - 1) + 1; };

  std::string header;
  for (const std::string_view caption : captions) {
    header.append(caption);
    header.push_back(';');
  }
  header.append(kLineEnd);
  if (!sink(header)) return false;

  bool sunk = true;
  std::vector<LargeText> laterParts(static_cast<size_t>(std::max(parts - 1, 0)));
  RunParts(parts, [&](int part) {
    const int32_t first = partStart(part);
    const int32_t last = partEnd(part);
    if (part == 0) {
      LargeText piece;
      piece.reserve(kSinkPiece + kFormatBlock);
      sunk = FormatFrameLines(table, first, last, decimalPoint, [&](std::string_view lines) {
        piece.append(lines);
        if (piece.size() < kSinkPiece) return true;
        const bool taken = sink(piece);
        piece.clear();
        return taken;
      });
      sunk = sunk && sink(piece);
      return;
    }
    LargeText& text = laterParts[static_cast<size_t>(part - 1)];
    text.reserve(
        ReservationFor(last - first + 1, std::max(0, std::min(last, storedCount) - first + 1)));
    FormatFrameLines(table, first, last, decimalPoint, [&text](std::string_view lines) {
      text.append(lines);
      return true;
    });
  });
  for (const LargeText& text : laterParts) sunk = sunk && sink(text);
  return sunk;
}

LargeText BuildCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint) {
  const int32_t frameCount = std::max(table.FrameCount(), int32_t{0});
  LargeText csv;
  csv.reserve(ChannelCount * 24 + ReservationFor(frameCount, std::min(frameCount, FrameCapacity)));
  WriteCsv(table, captions, decimalPoint, [&csv](std::string_view piece) {
    csv.append(piece);
    return true;
  });
  return csv;
}

}  // namespace pelix3
