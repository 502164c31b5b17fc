#include "app/csv_export_command.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"
#include "export/csv_writer.h"
#include "export/file_writer.h"

namespace pelix3 {
namespace {

std::string Count(int64_t n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// Whether path names the same existing file as one of others (also through
// another spelling or a link).
bool IsOneOf(const std::string& path, const std::vector<std::string>& others) {
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;
  for (const std::string& other : others) {
    struct stat info {};
    if (::stat(other.c_str(), &info) == 0 && info.st_dev == target.st_dev &&
        info.st_ino == target.st_ino) {
      return true;
    }
  }
  return false;
}

}  // namespace

int RunCsvExport(const ExportToolOptions& options, char decimalPoint, std::FILE* messages) {
  const std::string& out = options.outputPath;
  // Replacing a log by the export would lose the log.
  if (IsOneOf(out, options.logPaths)) {
    std::fprintf(messages, "pelix3-export: the output %s is one of the logs; nothing written\n",
                 out.c_str());
    return 2;
  }

  FrameTable table;
  std::vector<DecodeSummary> summaries;
  bool allRead = true;
  for (const std::string& log : options.logPaths) {
    summaries.push_back(DecodeLogFile(log, table));
    if (!summaries.back().readError.empty()) {
      std::fprintf(messages, "pelix3-export: cannot read %s: %s\n", log.c_str(),
                   summaries.back().readError.c_str());
      allRead = false;
    }
  }
  if (!allRead) {
    std::fprintf(messages, "pelix3-export: nothing written\n");
    return 1;
  }

  const std::string reason =
      WriteFileReplacing(out, BuildCsv(table, ChannelTableCaptions(), decimalPoint));
  if (!reason.empty()) {
    std::fprintf(messages, "pelix3-export: cannot write %s: %s\n", out.c_str(), reason.c_str());
    return 1;
  }

  // Frames past the capacity were counted but not stored: their lines are
  // empty, which the operator must hear about even when --quiet.
  if (table.FrameCount() > FrameCapacity) {
    const int64_t beyond = int64_t{table.FrameCount()} - FrameCapacity;
    std::fprintf(
        messages,
        "pelix3-export: %s beyond the capacity of %d not stored; their CSV lines are empty\n",
        Count(beyond, "frame", "frames").c_str(), FrameCapacity);
  }
  if (options.quiet) return 0;
  for (size_t i = 0; i < summaries.size(); ++i) {
    const DecodeSummary& s = summaries[i];
    std::fprintf(
        messages, "%s: %s, %s skipped, %s (payload under %d digits)\n", options.logPaths[i].c_str(),
        Count(s.frameLineCount, "frame line", "frame lines").c_str(),
        Count(s.skippedLineCount, "other line", "other lines").c_str(),
        Count(s.shortFrameCount, "short frame", "short frames").c_str(), FullPayloadDigits);
  }
  std::fprintf(messages, "%s has been written\n", out.c_str());
  return 0;
}

}  // namespace pelix3
