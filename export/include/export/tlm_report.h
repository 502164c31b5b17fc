#pragma once
// The TLM report: the frame on screen as a fixed-width text of channel pairs.
// It is built from the texts the channel panel shows (caption, value field,
// unit), so the values read exactly as the operator sees them.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "decoder/frame_table.h"

namespace pelix3 {

// Channels 0..109 are reported; 110, the computed one, is not.
inline constexpr int kReportedChannelCount = 110;

// Line 1: the program's title, three spaces and this attribution, as long as
// line 2's rule of 53 "=".
inline constexpr std::string_view kReportTitle = "Pelix-3 Telemetry Decoder";
inline constexpr std::string_view kReportAttribution = "housekeeping frame report";
inline constexpr int kReportRuleWidth = 53;
static_assert(kReportTitle.size() + 3 + kReportAttribution.size() == kReportRuleWidth);

// The three texts of one channel row of the panel.
struct ReportRow {
  std::string caption;
  std::string value;
  std::string unit;
};

// text followed by spaces up to width characters; a text as long as width or
// longer (and any width <= 0) leaves text unchanged: nothing is ever cut.
std::string PadRight(std::string_view text, int width);

// The whole report, CR LF after every line: title line, rule, empty line,
// then one line for each channel pair (0,1), (2,3) ... (108,109).
std::string BuildTlmReport(std::span<const ReportRow, kReportedChannelCount> rows);

// The panel's rows for a stored frame, rendered as the value fields show
// them (see RenderValue). A value a field cannot show is left empty.
std::array<ReportRow, kReportedChannelCount> ReportRowsForFrame(const FrameRecord& frame,
                                                                char decimalPoint);

// The "Write TLM File" command: writes the report of rows beside the log
// (ExportPath with ".tlm") and returns the status line's text, as
// WriteExportBesideLog does.
std::string WriteTlmFile(std::string_view currentFile,
                         std::span<const ReportRow, kReportedChannelCount> rows);

}  // namespace pelix3
