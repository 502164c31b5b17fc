#include "export/csv_writer.h"

#include <algorithm>

#include "decoder/value_format.h"

namespace pelix3 {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// Typical fields ("4428.10;", "0.00;") stay below this; longer ones only
// make the text grow once or twice.
constexpr size_t kReservedPerValue = 10;

}  // namespace

ChannelCaptions ChannelTableCaptions() {
  ChannelCaptions captions;
  std::transform(ChannelTable.begin(), ChannelTable.end(), captions.begin(),
                 [](const ChannelSpec& spec) { return spec.caption; });
  return captions;
}

std::string BuildCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint) {
  const int32_t frameCount = std::max(table.FrameCount(), int32_t{0});
  const size_t storedCount = static_cast<size_t>(std::min(frameCount, FrameCapacity));

  std::string csv;
  csv.reserve(ChannelCount * 24 + storedCount * ChannelCount * kReservedPerValue +
              static_cast<size_t>(frameCount) * kLineEnd.size());
  for (const std::string_view caption : captions) {
    csv.append(caption);
    csv.push_back(';');
  }
  csv.append(kLineEnd);

  // Fields are formatted into a local buffer and handed over in blocks, which
  // keeps the per-value work to the digits themselves.
  char buffer[8192];
  char* const flushAt = buffer + sizeof buffer - Fixed2MaxLength - kLineEnd.size() - 1;
  char* out = buffer;
  for (int32_t k = 1; k <= frameCount; ++k) {
    // Above the capacity nothing was stored: the line is its line end alone.
    if (const FrameRecord* entry = table.Entry(k)) {
      for (const double value : entry->values) {
        if (out > flushAt) {
          csv.append(buffer, out);
          out = buffer;
        }
        out = WriteFixed2(out, value, decimalPoint);
        *out++ = ';';
      }
    }
    out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
  }
  csv.append(buffer, out);
  return csv;
}

}  // namespace pelix3
