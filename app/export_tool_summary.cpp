/*
 * Formats what the operator is told once a run has written its output. Count picks the singular
 * only for exactly one. PrintSummaries prints one line per decoded log, paired with logPaths by
 * index, and then the name of the output.
 */
#include "export_tool_summary.h"

namespace pelix3 {

std::string Count(int64_t n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

void PrintSummaries(const std::vector<std::string>& logPaths,
                    const std::vector<DecodeSummary>& summaries, const std::string& out,
                    std::FILE* messages) {
  for (size_t i = 0; i < summaries.size(); ++i) {
    const DecodeSummary& s = summaries[i];
    std::fprintf(messages, "%s: %s, %s skipped, %s (payload under %d digits)\n",
                 logPaths[i].c_str(), Count(s.frameLineCount, "frame line", "frame lines").c_str(),
                 Count(s.skippedLineCount, "other line", "other lines").c_str(),
                 Count(s.shortFrameCount, "short frame", "short frames").c_str(),
                 FullPayloadDigits);
  }
  // This line is printed even when there are no summaries.
  std::fprintf(messages, "%s has been written\n", out.c_str());
}

}  // namespace pelix3
