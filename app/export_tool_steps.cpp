/*
 * Holds the steps that the export modes of pelix3-export share. They refuse an output that is one
 * of the logs or looks like one, and decode every log into one frame table. They write the result
 * either to standard output or through a file that is replaced whole, and print one summary line
 * per log. Writing goes through WriteOutputPieces or WriteOutput, which take kStandardOutputName
 * as standard output and any other name as a file. A failure is named on messages and returned as
 * false or as an empty optional, and the caller picks the exit code.
 */
#include "export_tool_steps.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "decoder/channel_table.h"
#include "export/csv_writer.h"
#include "export/export_beside_log.h"
#include "export/file_writer.h"

namespace pelix3 {

bool OutputIsOneOfTheLogs(const std::string& out, const std::vector<std::string>& logPaths,
                          std::FILE* messages) {
  // Standard output cannot be a log file, so it is let through before any comparison.
  if (IsStandardOutput(out)) return false;
  for (const std::string& log : logPaths) {
    if (IsSameFile(out, log)) {
      std::fprintf(messages, "pelix3-export: the output %s is one of the logs; nothing written\n",
                   out.c_str());
      return true;
    }
  }
  return false;
}

namespace {

// The first line of path that is not empty, from its first 64 KiB.
std::string FirstLineWithText(const std::string& path) {
  constexpr size_t kLookAhead = 64 * 1024;
  std::string head(kLookAhead, '\0');
  std::ifstream file(path, std::ios::binary);
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Only what was actually read is kept. A file that cannot be opened gives a gcount of 0, and so
  // an empty line.
  head.resize(static_cast<size_t>(file.gcount()));
  // Leading line breaks are skipped, so blank lines at the top do not hide a frame line.
  const size_t start = head.find_first_not_of("\r\n");
  if (start == std::string::npos) return {};
  // When no break follows, npos - start is huge and substr clamps it, returning the rest of the
  // head.
  return head.substr(start, head.find_first_of("\r\n", start) - start);
}

bool IsFrameLine(std::string_view line) {
  // The decoder's own scanner judges the line, so this test follows the decoder's rules. The
  // callback drops the frame.
  return ScanFrameLines(line, [](const FrameLine&) {}).frameLineCount > 0;
}

}  // namespace

bool IsStandardOutput(const std::string& out) {
  return out == kStandardOutputName;
}

bool OutputLooksLikeALog(const std::string& out, bool force, std::FILE* messages) {
  std::error_code error;
  // Passing error keeps is_regular_file from throwing. A missing path, a folder or a status that
  // cannot be read leaves nothing to protect.
  if (force || IsStandardOutput(out) || !std::filesystem::is_regular_file(out, error)) return false;
  const std::string extension = std::filesystem::path(out).extension().string();
  std::string why;
  // The comparison is exact, so "a.LOG" is judged only by its first line.
  if (extension == ".log" || extension == ".kss") {
    why = "its name ends in " + extension;
  } else if (IsFrameLine(FirstLineWithText(out))) {
    why = "its first line is a frame line";
  } else {
    return false;
  }
  std::fprintf(messages,
               "pelix3-export: %s looks like a log (%s); nothing written (--force replaces it)\n",
               out.c_str(), why.c_str());
  return true;
}

bool WriteOutputPieces(const std::string& out, const std::function<void(const OutputSink&)>& write,
                       std::FILE* messages) {
  if (IsStandardOutput(out)) {
    // Each piece reports its fwrite result to the writer, which may stop on false.
    write([](std::string_view piece) {
      return std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
    });
    // fflush pushes out the buffered bytes so that a late failure shows here. ferror also catches
    // an earlier failed fwrite.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(messages, "pelix3-export: cannot write to standard output: %s\n",
                   std::strerror(errno));
      return false;
    }
    return true;
  }
  // The file is written while it is made, never held whole.
  ReplacingFile file(out);
  write([&file](std::string_view piece) { return file.Append(piece); });
  return ReportWrite(out, file.Commit(), messages);
}

bool WriteTableCsv(const FrameTable& table, const std::string& out, char decimalPoint,
                   std::FILE* messages) {
  const bool written = WriteOutputPieces(
      out,
      [&](const OutputSink& sink) { WriteCsv(table, ChannelTableCaptions(), decimalPoint, sink); },
      messages);
  if (!written) return false;
  // Frames past the capacity were counted but not stored: their lines are
  // empty, which the operator must hear about even when --quiet.
  if (table.FrameCount() > kFrameCapacity) {
    // Example: a table counting kFrameCapacity + 5 frames prints "5 frames beyond the
    // capacity...".
    const int64_t beyond = int64_t{table.FrameCount()} - kFrameCapacity;
    std::fprintf(
        messages,
        "pelix3-export: %s beyond the capacity of %d not stored; their CSV lines are empty\n",
        Count(beyond, "frame", "frames").c_str(), kFrameCapacity);
  }
  return true;
}

std::optional<std::vector<DecodeSummary>> DecodeLogs(const std::vector<std::string>& logPaths,
                                                     FrameTable& table, std::FILE* messages) {
  std::vector<DecodeSummary> summaries;
  bool allRead = true;
  for (const std::string& log : logPaths) {
    // Every log is decoded even after a failure, so one run names each unreadable log. All logs go
    // into the same table, so frame numbers continue from log to log.
    summaries.push_back(DecodeLogFile(log, table));
    if (!summaries.back().readError.empty()) {
      std::fprintf(messages, "pelix3-export: cannot read %s: %s\n", log.c_str(),
                   summaries.back().readError.c_str());
      allRead = false;
    }
  }
  // The table keeps the frames it has already decoded; only the empty result tells the caller not
  // to write.
  if (!allRead) {
    std::fprintf(messages, "pelix3-export: nothing written\n");
    return std::nullopt;
  }
  return summaries;
}

bool WriteOutput(const std::string& out, std::string_view bytes, std::FILE* messages) {
  if (IsStandardOutput(out)) {
    // Standard output goes through the piece writer, so it gets the same flush and error check. A
    // file is replaced in one call.
    return WriteOutputPieces(
        out, [bytes](const OutputSink& sink) { sink(bytes); }, messages);
  }
  return ReportWrite(out, WriteFileReplacing(out, bytes), messages);
}

bool ReportWrite(const std::string& out, const std::string& reason, std::FILE* messages) {
  if (reason.empty()) return true;
  std::fprintf(messages, "pelix3-export: cannot write %s: %s\n", out.c_str(), reason.c_str());
  return false;
}

std::string Count(int64_t n, const char* singular, const char* plural) {
  // Only exactly 1 takes the singular, so 0 gives "0 frames".
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

std::string LogSummaryText(const std::string& log, const DecodeSummary& summary) {
  // Example: "a.log: 1 frame line, 0 other lines skipped, 2 short frames (payload under N
  // digits)", where N is kFullPayloadDigits.
  return log + ": " + Count(summary.frameLineCount, "frame line", "frame lines") + ", " +
         Count(summary.skippedLineCount, "other line", "other lines") + " skipped, " +
         Count(summary.shortFrameCount, "short frame", "short frames") + " (payload under " +
         std::to_string(kFullPayloadDigits) + " digits)";
}

void PrintLogSummaries(const std::vector<std::string>& logPaths,
                       const std::vector<DecodeSummary>& summaries, std::FILE* messages) {
  for (size_t i = 0; i < summaries.size(); ++i) {
    // Summaries are paired with logPaths by index, one per log in decoding order.
    std::fprintf(messages, "%s\n", LogSummaryText(logPaths[i], summaries[i]).c_str());
  }
}

void PrintSummaries(const std::vector<std::string>& logPaths,
                    const std::vector<DecodeSummary>& summaries, const std::string& out,
                    std::FILE* messages) {
  PrintLogSummaries(logPaths, summaries, messages);
  // Output written to standard output is not named, since it has already gone to the stream.
  if (!IsStandardOutput(out)) std::fprintf(messages, "%s has been written\n", out.c_str());
}

}  // namespace pelix3
