/*
 * Decodes every log into the shared table, even after one fails, so that each unreadable log is
 * named. Any failure makes the whole result empty.
 */
#include "export_tool_decode.h"

namespace pelix3 {

std::optional<std::vector<DecodeSummary>> DecodeLogs(const std::vector<std::string>& logPaths,
                                                     FrameTable& table, std::FILE* messages) {
  std::vector<DecodeSummary> summaries;
  bool allRead = true;
  for (const std::string& log : logPaths) {
    // Each log is decoded into the same table, after the frames of the logs before it.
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

}  // namespace pelix3
