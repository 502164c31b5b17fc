#include "export/tlm_report.h"

#include "decoder/channel_table.h"
#include "decoder/value_format.h"
#include "export/export_beside_log.h"

namespace pelix3 {
namespace {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view PairSeparator = " |  ";

// Column widths: caption, value, unit on the left; the right-hand unit is
// narrower, so a line whose fields all fit is 106 characters long.
constexpr int CaptionWidth = 32;
constexpr int ValueWidth = 10;
constexpr int LeftUnitWidth = 10;
constexpr int RightUnitWidth = 8;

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

std::string BuildTlmReport(std::span<const ReportRow, ReportedChannelCount> rows) {
  std::string report;
  report.reserve(ReportRuleWidth * 3 + (ReportedChannelCount / 2) * 120);
  report.append(ReportTitle).append("   ").append(ReportAttribution).append(LineEnd);
  report.append(ReportRuleWidth, '=').append(LineEnd);
  report.append(LineEnd);
  for (size_t i = 0; i < rows.size(); i += 2) {
    const ReportRow& left = rows[i];
    const ReportRow& right = rows[i + 1];
    AppendPadded(report, left.caption, CaptionWidth);
    AppendPadded(report, left.value, ValueWidth);
    AppendPadded(report, left.unit, LeftUnitWidth);
    report.append(PairSeparator);
    AppendPadded(report, right.caption, CaptionWidth);
    AppendPadded(report, right.value, ValueWidth);
    AppendPadded(report, right.unit, RightUnitWidth);
    report.append(LineEnd);
  }
  return report;
}

std::array<ReportRow, ReportedChannelCount> ReportRowsForFrame(const FrameRecord& frame,
                                                               char decimalPoint) {
  std::array<ReportRow, ReportedChannelCount> rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ChannelSpec& spec = ChannelTable[i];
    rows[i].caption = spec.caption;
    rows[i].value = RenderValue(frame.values[i], spec.display, decimalPoint).value_or("");
    rows[i].unit = spec.unit;
  }
  return rows;
}

std::string WriteTlmFile(std::string_view currentFile,
                         std::span<const ReportRow, ReportedChannelCount> rows) {
  return WriteExportBesideLog(currentFile, ".tlm", BuildTlmReport(rows));
}

}  // namespace pelix3
