#include "limits_run_steps.h"

#include <unistd.h>

#include "export_tool_steps.h"

namespace pelix3 {

std::optional<LimitsFile> ReadLimitsForRun(const std::string& path, std::FILE* messages,
                                           std::string_view consequence) {
  LimitsFile limits = ReadLimitsFile(path);
  if (!limits.readError.empty()) {
    std::fprintf(messages, "pelix3-export: cannot read %s: %s%.*s\n", path.c_str(),
                 limits.readError.c_str(), static_cast<int>(consequence.size()),
                 consequence.data());
    return std::nullopt;
  }
  for (const BadLimitsLine& bad : limits.badLines) {
    std::fprintf(messages, "pelix3-export: %s (line ignored)\n",
                 DescribeBadLimitsLine(path, bad).c_str());
  }
  return limits;
}

namespace {

// Counts and stores what UpdateLimitCounts finds not yet counted under
// limits. A failure to store loses nothing: the passes left are counted
// again as they are read.
void StoreLimitCounts(MissionArchive& archive, const LimitsFile& limits, std::FILE* messages) {
  const bool showProgress = ::isatty(::fileno(messages)) == 1;
  const LimitCountUpdate update =
      archive.UpdateLimitCounts(limits, [&](int64_t counted, int64_t toCount) {
        if (showProgress) {
          std::fprintf(messages, "%scounting limits in %s: %lld of %lld passes", kEraseLine,
                       archive.Path().c_str(), static_cast<long long>(counted),
                       static_cast<long long>(toCount));
          std::fflush(messages);
        }
        return true;
      });
  if (showProgress && update.passesCounted > 0) std::fputs(kEraseLine, messages);
  if (!update.error.empty()) {
    std::fprintf(messages, "pelix3-export: %s; counts not stored\n", update.error.c_str());
  }
}

}  // namespace

std::unique_ptr<MissionArchive> OpenArchiveCountingLimits(const std::string& path,
                                                          const LimitsFile& limits,
                                                          std::FILE* messages) {
  // Read-only first: it refuses a missing or empty file, which opening for
  // writing would turn into a new archive.
  MissionArchive::OpenOutcome reader = MissionArchive::Open(path, ArchiveAccess::ReadOnly);
  if (!reader.archive) {
    std::fprintf(messages, "pelix3-export: %s\n", reader.error.c_str());
    return nullptr;
  }
  MissionArchive::OpenOutcome writer = MissionArchive::Open(path, ArchiveAccess::ReadWrite);
  if (!writer.archive) return std::move(reader.archive);  // a read-only file or folder
  reader.archive.reset();
  StoreLimitCounts(*writer.archive, limits, messages);
  return std::move(writer.archive);
}

}  // namespace pelix3
