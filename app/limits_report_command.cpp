#include "app/limits_report_command.h"

#include <string>

#include "decoder/frame_table.h"
#include "decoder/value_format.h"
#include "export_tool_steps.h"
#include "limits/limit_tallies.h"
#include "limits/limits_file.h"

namespace pelix3 {
namespace {

constexpr std::string_view kReportHeader = "channel;caption;level;first frame;frames;worst value;";

std::string BuildReport(const LimitTallies& tallies, char decimalPoint) {
  std::string report(kReportHeader);
  report += "\r\n";
  for (int channel = 0; channel < kChannelCount; ++channel) {
    for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
      const LevelTally& tally = tallies.Of(channel, level);
      if (tally.frameCount == 0) continue;
      report.append(std::to_string(channel)).append(";");
      report.append(kChannelTable[static_cast<size_t>(channel)].caption).append(";");
      report.append(level == LimitLevel::Red ? "red;" : "yellow;");
      report.append(std::to_string(tally.firstFrame)).append(";");
      report.append(std::to_string(tally.frameCount)).append(";");
      report.append(FormatFixed2(tally.worstValue, decimalPoint)).append(";\r\n");
    }
  }
  return report;
}

}  // namespace

int RunLimitsReport(const ExportToolOptions& options, char decimalPoint, std::FILE* out,
                    std::FILE* messages) {
  const LimitsFile limits = ReadLimitsFile(options.limitsPath);
  if (!limits.readError.empty()) {
    std::fprintf(messages, "pelix3-export: cannot read %s: %s\n", options.limitsPath.c_str(),
                 limits.readError.c_str());
    return 1;
  }
  for (const BadLimitsLine& bad : limits.badLines) {
    std::fprintf(messages, "pelix3-export: %s (line ignored)\n",
                 DescribeBadLimitsLine(options.limitsPath, bad).c_str());
  }

  FrameTable table;
  const auto summaries = DecodeLogs(options.logPaths, table, messages);
  if (!summaries) return 1;
  const LimitTallies tallies = CountLimitLevels(limits, table);
  const std::string report = BuildReport(tallies, decimalPoint);
  if (std::fwrite(report.data(), 1, report.size(), out) != report.size() || std::fflush(out) != 0) {
    std::fprintf(messages, "pelix3-export: cannot write the limits report\n");
    return 1;
  }
  if (table.FrameCount() > kFrameCapacity) {
    const int64_t beyond = int64_t{table.FrameCount()} - kFrameCapacity;
    std::fprintf(messages, "pelix3-export: %s beyond the capacity of %d not stored, not checked\n",
                 Count(beyond, "frame", "frames").c_str(), kFrameCapacity);
  }
  if (!options.quiet) PrintLogSummaries(options.logPaths, *summaries, messages);
  return tallies.AnyRed() ? kRedLevelReachedExitCode : 0;
}

}  // namespace pelix3
