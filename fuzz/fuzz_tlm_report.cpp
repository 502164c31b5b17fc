// The TLM layout over arbitrary row texts. The report is walked field by
// field: every text appears whole, in order, padded to its column width and
// never cut, and every pair line is at least 106 characters long. A second
// pass renders stored values of any bit pattern as the window would and lays them out.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "export/tlm_report.h"

namespace {

using namespace pelix3;

constexpr size_t kPairLineWidth = 106;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_tlm_report: %s\n", what);
  std::abort();
}

// Reads text at pos, then the spaces that fill it up to width.
void ExpectField(std::string_view report, size_t& pos, std::string_view text, size_t width) {
  Require(report.substr(pos, text.size()) == text, "field text missing or cut");
  pos += text.size();
  for (size_t n = text.size(); n < width; ++n, ++pos) {
    Require(pos < report.size() && report[pos] == ' ', "field not padded to its width");
  }
}

void ExpectLiteral(std::string_view report, size_t& pos, std::string_view literal) {
  Require(report.substr(pos, literal.size()) == literal, "fixed text missing");
  pos += literal.size();
}

void CheckReport(std::span<const ReportRow, kReportedChannelCount> rows) {
  const std::string report = BuildTlmReport(rows);
  size_t pos = 0;
  ExpectLiteral(report, pos, std::string(kReportTitle) + "   " + std::string(kReportAttribution));
  ExpectLiteral(report, pos, "\r\n" + std::string(kReportRuleWidth, '=') + "\r\n\r\n");
  for (size_t i = 0; i < rows.size(); i += 2) {
    const size_t lineStart = pos;
    ExpectField(report, pos, rows[i].caption, 32);
    ExpectField(report, pos, rows[i].value, 10);
    ExpectField(report, pos, rows[i].unit, 10);
    ExpectLiteral(report, pos, " |  ");
    ExpectField(report, pos, rows[i + 1].caption, 32);
    ExpectField(report, pos, rows[i + 1].value, 10);
    ExpectField(report, pos, rows[i + 1].unit, 8);
    Require(pos - lineStart >= kPairLineWidth, "pair line shorter than 106 characters");
    ExpectLiteral(report, pos, "\r\n");
  }
  Require(pos == report.size(), "text after the last pair line");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);

  const int width = provider.ConsumeIntegral<int16_t>();
  const std::string text = provider.ConsumeRandomLengthString(64);
  const std::string padded = PadRight(text, width);
  Require(padded.size() == std::max(text.size(), static_cast<size_t>(std::max(width, 0))),
          "PadRight length");
  Require(padded.substr(0, text.size()) == text, "PadRight changed its text");
  Require(padded.find_first_not_of(' ', text.size()) == std::string::npos, "PadRight filler");

  if (provider.ConsumeBool()) {
    std::array<ReportRow, kReportedChannelCount> rows;
    for (ReportRow& row : rows) {
      row.caption = provider.ConsumeRandomLengthString(48);
      row.value = provider.ConsumeRandomLengthString(16);
      row.unit = provider.ConsumeRandomLengthString(12);
    }
    CheckReport(rows);
  } else {
    FrameRecord frame;
    for (double& value : frame.values) {  // any bit pattern: NaN, infinities, subnormals
      const uint64_t bits = provider.ConsumeIntegral<uint64_t>();
      std::memcpy(&value, &bits, sizeof value);
    }
    const char decimalPoint = provider.ConsumeBool() ? ',' : '.';
    CheckReport(ReportRowsForFrame(frame, decimalPoint));
  }
  return 0;
}
