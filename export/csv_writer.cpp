#include "export/csv_writer.h"

#include <algorithm>

#include "decoder/value_format.h"

namespace pelix3 {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Typical fields ("4428.10;", "0.00;") stay below this; longer ones only
// make the text grow once or twice.
constexpr size_t kReservedPerValue = 10;

// The block in which fields are formatted before they are handed over.
constexpr size_t kFormatBlock = 8192;

// Hands the lines of frames 1..FrameCount to take, in pieces of a few
// kilobytes; stops early when take returns false.
template <typename Take>
bool FormatFrameLines(const FrameTable& table, char decimalPoint, const Take& take) {
  // Fields are formatted into a local buffer and handed over in blocks, which
  // keeps the per-value work to the digits themselves.
  char buffer[kFormatBlock];
  char* const flushAt = buffer + sizeof buffer - kFixed2MaxLength - kLineEnd.size() - 1;
  char* out = buffer;
  const auto flush = [&] {
    const bool taken = take(std::string_view(buffer, static_cast<size_t>(out - buffer)));
    out = buffer;
    return taken;
  };
  for (int32_t k = 1; k <= table.FrameCount(); ++k) {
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

// The file reaches the sink in pieces of about this size: few writes, little
// memory.
constexpr size_t kSinkPiece = size_t{1} << 20;

}  // namespace

bool WriteCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint,
              const CsvSink& sink) {
  std::string header;
  for (const std::string_view caption : captions) {
    header.append(caption);
    header.push_back(';');
  }
  header.append(kLineEnd);
  if (!sink(header)) return false;

  std::string piece;
  piece.reserve(kSinkPiece + kFormatBlock);
  return FormatFrameLines(table, decimalPoint,
                          [&](std::string_view lines) {
                            piece.append(lines);
                            if (piece.size() < kSinkPiece) return true;
                            const bool taken = sink(piece);
                            piece.clear();
                            return taken;
                          }) &&
         sink(piece);
}

std::string BuildCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint) {
  const int32_t frameCount = std::max(table.FrameCount(), int32_t{0});
  const int32_t storedCount = std::min(frameCount, kFrameCapacity);
  std::string csv;
  csv.reserve(kChannelCount * 24 +
              static_cast<size_t>(storedCount) * kChannelCount * kReservedPerValue +
              static_cast<size_t>(frameCount) * kLineEnd.size());
  WriteCsv(table, captions, decimalPoint, [&csv](std::string_view piece) {
    csv.append(piece);
    return true;
  });
  return csv;
}

}  // namespace pelix3
