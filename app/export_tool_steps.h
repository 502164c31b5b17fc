#pragma once
// The steps every export of a pelix3-export run takes: refuse an output that
// is one of the logs, decode the logs as one File/Open does, write the output
// all or nothing, and tell the operator what was read and written. A mode's
// run (csv_export_command.cpp, tlm_export_command.cpp) strings them together.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/export_tool_options.h"
#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"

namespace pelix3 {

// Erases a progress line on a terminal, so that the next text starts a clean
// line.
inline constexpr const char* kEraseLine = "\r\033[K";

// Whether out names one of the logs (also through another spelling or a
// link); if so, says so on messages. Replacing a log by an export loses it.
bool OutputIsOneOfTheLogs(const std::string& out, const std::vector<std::string>& logPaths,
                          std::FILE* messages);

// Whether out must not be replaced because it looks like a log: an existing
// regular file whose name ends in ".log" or ".kss" or whose first line that
// is not empty is a frame line (a log given where OUT belongs). Said on
// messages; force lets it be replaced. Standard output is never refused.
bool OutputLooksLikeALog(const std::string& out, bool force, std::FILE* messages);

// Whether out is standard output ("-").
bool IsStandardOutput(const std::string& out);

// Receives an output's bytes piece by piece; false stops the writer.
using OutputSink = std::function<bool(std::string_view piece)>;

// Writes what write hands to its sink to out: to standard output for "-",
// else replacing the file all or nothing. A failure is named on messages.
bool WriteOutputPieces(const std::string& out, const std::function<void(const OutputSink&)>& write,
                       std::FILE* messages);

// The CSV of table to out (see WriteOutputPieces), and a note when frames
// past the capacity were counted but not stored, even when quiet.
bool WriteTableCsv(const FrameTable& table, const std::string& out, char decimalPoint,
                   std::FILE* messages);

// Decodes logPaths in order into table, frames numbered on from log to log.
// Each log that cannot be read is named on messages; then nothing is to be
// written and the result is empty. Otherwise one summary per log.
std::optional<std::vector<DecodeSummary>> DecodeLogs(const std::vector<std::string>& logPaths,
                                                     FrameTable& table, std::FILE* messages);

// Replaces out with bytes, all or nothing; a failure is named on messages.
bool WriteOutput(const std::string& out, std::string_view bytes, std::FILE* messages);

// Whether writing out succeeded (reason empty); a failure is named on messages.
bool ReportWrite(const std::string& out, const std::string& reason, std::FILE* messages);

// "1 frame", "3 frames".
std::string Count(int64_t n, const char* singular, const char* plural);

// A log's summary: "<log>: N frame lines, M other lines skipped, K short
// frames (payload under 250 digits)".
std::string LogSummaryText(const std::string& log, const DecodeSummary& summary);

// One line per log: its frame lines, other lines and short frames.
void PrintLogSummaries(const std::vector<std::string>& logPaths,
                       const std::vector<DecodeSummary>& summaries, std::FILE* messages);

// PrintLogSummaries, then "<out> has been written" (not for standard output).
void PrintSummaries(const std::vector<std::string>& logPaths,
                    const std::vector<DecodeSummary>& summaries, const std::string& out,
                    std::FILE* messages);

}  // namespace pelix3
