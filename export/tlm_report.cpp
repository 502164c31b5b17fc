/*
 * Builds the TLM report text from the panel's rows and fills those rows from a stored frame.
 * ReportRowsForFrame gives each channel its caption, rendered value and unit, BuildTlmReport lays
 * two channels on each line, and WriteTlmFile writes the result beside the log.
 */
#include "export/tlm_report.h"

#include "decoder/channel_table.h"
#include "decoder/value_format.h"
#include "export/export_beside_log.h"

namespace pelix3 {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
// A full pair line is 32 + 10 + 10 + 4 (this separator) + 32 + 10 + 8 = 106 characters.
constexpr std::string_view kPairSeparator = " |  ";

// Column widths: caption, value, unit on the left; the right-hand unit is
// narrower, so a line whose fields all fit is 106 characters long.
constexpr int kCaptionWidth = 32;
constexpr int kValueWidth = 10;
constexpr int kLeftUnitWidth = 10;
constexpr int kRightUnitWidth = 8;

// Appends text and then spaces up to width, so "V" at width 10 takes 10 characters, while a text
// as long as width or longer is appended whole.
void AppendPadded(std::string& out, std::string_view text, int width) {
  out.append(text);
  // width is positive here, as it is larger than a size.
  if (static_cast<int>(text.size()) < width)
    out.append(static_cast<size_t>(width) - text.size(), ' ');
}

}  // namespace

std::string PadRight(std::string_view text, int width) {
  std::string padded;
  AppendPadded(padded, text, width);
  return padded;
}

std::string BuildTlmReport(std::span<const ReportRow, kReportedChannelCount> rows) {
  std::string report;
  // Only a size hint: 53 * 3 + 55 * 120 = 6759 characters; longer fields just grow the string.
  report.reserve(kReportRuleWidth * 3 + (kReportedChannelCount / 2) * 120);
  report.append(kReportTitle).append("   ").append(kReportAttribution).append(kLineEnd);
  report.append(kReportRuleWidth, '=').append(kLineEnd);
  report.append(kLineEnd);
  // 110 rows is even, so rows[i + 1] always exists: 55 pair lines.
  for (size_t i = 0; i < rows.size(); i += 2) {
    const ReportRow& left = rows[i];
    const ReportRow& right = rows[i + 1];
    AppendPadded(report, left.caption, kCaptionWidth);
    AppendPadded(report, left.value, kValueWidth);
    AppendPadded(report, left.unit, kLeftUnitWidth);
    report.append(kPairSeparator);
    AppendPadded(report, right.caption, kCaptionWidth);
    AppendPadded(report, right.value, kValueWidth);
    AppendPadded(report, right.unit, kRightUnitWidth);
    report.append(kLineEnd);
  }
  return report;
}

std::array<ReportRow, kReportedChannelCount> ReportRowsForFrame(const FrameRecord& frame,
                                                                char decimalPoint) {
  std::array<ReportRow, kReportedChannelCount> rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChannelSpec& spec = kChannelTable[i];
    rows[i].caption = spec.caption;
    // A value RenderValue cannot show becomes "", which still pads to 10 spaces and keeps the
    // columns aligned.
    rows[i].value = RenderValue(frame.values[i], spec.display, decimalPoint).value_or("");
    rows[i].unit = spec.unit;
  }
  return rows;
}

std::string WriteTlmFile(std::string_view currentFile,
                         std::span<const ReportRow, kReportedChannelCount> rows) {
  return WriteExportBesideLog(currentFile, ".tlm", BuildTlmReport(rows));
}

}  // namespace pelix3
