#include "export_tool_steps.h"

#include "export/export_beside_log.h"
#include "export/file_writer.h"

namespace pelix3 {

bool OutputIsOneOfTheLogs(const std::string& out, const std::vector<std::string>& logPaths,
                          std::FILE* messages) {
  for (const std::string& log : logPaths) {
    if (IsSameFile(out, log)) {
      std::fprintf(messages, "pelix3-export: the output %s is one of the logs; nothing written\n",
                   out.c_str());
      return true;
    }
  }
  return false;
}

std::optional<std::vector<DecodeSummary>> DecodeLogs(const std::vector<std::string>& logPaths,
                                                     FrameTable& table, std::FILE* messages) {
  std::vector<DecodeSummary> summaries;
  bool allRead = true;
  for (const std::string& log : logPaths) {
    summaries.push_back(DecodeLogFile(log, table));
    if (!summaries.back().readError.empty()) {
      std::fprintf(messages, "pelix3-export: cannot read %s: %s\n", log.c_str(),
                   summaries.back().readError.c_str());
      allRead = false;
    }
  }
  if (!allRead) {
    std::fprintf(messages, "pelix3-export: nothing written\n");
    return std::nullopt;
  }
  return summaries;
}

bool WriteOutput(const std::string& out, std::string_view bytes, std::FILE* messages) {
  return ReportWrite(out, WriteFileReplacing(out, bytes), messages);
}

bool ReportWrite(const std::string& out, const std::string& reason, std::FILE* messages) {
  if (reason.empty()) return true;
  std::fprintf(messages, "pelix3-export: cannot write %s: %s\n", out.c_str(), reason.c_str());
  return false;
}

std::string Count(int64_t n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

void PrintLogSummaries(const std::vector<std::string>& logPaths,
                       const std::vector<DecodeSummary>& summaries, std::FILE* messages) {
  for (size_t i = 0; i < summaries.size(); ++i) {
    const DecodeSummary& s = summaries[i];
    std::fprintf(messages, "%s: %s, %s skipped, %s (payload under %d digits)\n",
                 logPaths[i].c_str(), Count(s.frameLineCount, "frame line", "frame lines").c_str(),
                 Count(s.skippedLineCount, "other line", "other lines").c_str(),
                 Count(s.shortFrameCount, "short frame", "short frames").c_str(),
                 kFullPayloadDigits);
  }
}

void PrintSummaries(const std::vector<std::string>& logPaths,
                    const std::vector<DecodeSummary>& summaries, const std::string& out,
                    std::FILE* messages) {
  PrintLogSummaries(logPaths, summaries, messages);
  std::fprintf(messages, "%s has been written\n", out.c_str());
}

}  // namespace pelix3
