/*
 * Turns a limits file plus either the decoded logs or the mission archive into a
 * semicolon-separated report, and turns what was reached into the exit code. Both runs read the
 * limits file first and stop with 1 before any log or archive is touched. Both then share one
 * report builder, which differs only in how a first frame is written, and one writer. Only after
 * the report is written do their notes go to messages.
 */
#include "app/limits_report_command.h"

#include <string>

#include "archive/mission_limits.h"
#include "decoder/frame_table.h"
#include "decoder/value_format.h"
#include "export_tool_steps.h"
#include "limits/limit_tallies.h"
#include "limits_run_steps.h"

namespace pelix3 {
namespace {

// The header ends in ';' just as each row does, so a row and the header have the same fields.
constexpr std::string_view kReportHeader = "channel;caption;level;first frame;frames;worst value;";

// The report of tallies (LimitTallies of one Open, or MissionLimitTallies of
// the archive), its first frames written by firstFrame.
template <typename Tallies, typename FirstFrame>
std::string BuildReport(const Tallies& tallies, char decimalPoint, const FirstFrame& firstFrame) {
  std::string report(kReportHeader);
  report += "\r\n";
  // The channel is the outer loop and the level the inner one, so each channel's yellow row comes
  // before its red row.
  for (int channel = 0; channel < kChannelCount; ++channel) {
    for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
      const auto& tally = tallies.Of(channel, level);
      // A level no frame reached gives no row, so a run in which every value stayed in range
      // writes only the header line.
      if (tally.frameCount == 0) continue;
      report.append(std::to_string(channel)).append(";");
      report.append(kChannelTable[static_cast<size_t>(channel)].caption).append(";");
      report.append(level == LimitLevel::Red ? "red;" : "yellow;");
      // firstFrame gives "17" for one Open; for the archive, firstPass 4 and firstFrame 17 give
      // "4:17".
      report.append(firstFrame(tally)).append(";");
      report.append(std::to_string(tally.frameCount)).append(";");
      report.append(FormatFixed2(tally.worstValue, decimalPoint)).append(";\r\n");
    }
  }
  return report;
}

bool WriteReport(const std::string& report, std::FILE* out, std::FILE* messages) {
  // Flushing here brings out a buffered write error before the exit code is chosen, so a report
  // that was not fully written yields 1 rather than 0 or 3.
  if (std::fwrite(report.data(), 1, report.size(), out) != report.size() || std::fflush(out) != 0) {
    std::fprintf(messages, "pelix3-export: cannot write the limits report\n");
    return false;
  }
  return true;
}

int ExitCodeOf(bool anyRed) {
  return anyRed ? kRedLevelReachedExitCode : 0;
}

}  // namespace

int RunLimitsReport(const ExportToolOptions& options, char decimalPoint, std::FILE* out,
                    std::FILE* messages) {
  const std::optional<LimitsFile> limits = ReadLimitsForRun(options.limitsPath, messages);
  if (!limits) return 1;
  FrameTable table;
  const auto summaries = DecodeLogs(options.logPaths, table, messages);
  if (!summaries) return 1;
  // Only the frames the table stores are counted; the frames past its capacity are named on
  // messages after the report.
  const LimitTallies tallies = CountLimitLevels(*limits, table);
  const std::string report = BuildReport(tallies, decimalPoint, [](const LevelTally& tally) {
    return std::to_string(tally.firstFrame);
  });
  // A failed write gives 1 even when a red level was reached, so 1 takes precedence over 3.
  if (!WriteReport(report, out, messages)) return 1;
  if (table.FrameCount() > kFrameCapacity) {
    // For example, a FrameCount of kFrameCapacity + 250 reports "250 frames" as unchecked; the
    // difference is taken in 64 bits.
    const int64_t beyond = int64_t{table.FrameCount()} - kFrameCapacity;
    std::fprintf(messages, "pelix3-export: %s beyond the capacity of %d not stored, not checked\n",
                 Count(beyond, "frame", "frames").c_str(), kFrameCapacity);
  }
  if (!options.quiet) PrintLogSummaries(options.logPaths, *summaries, messages);
  return ExitCodeOf(tallies.AnyRed());
}

int RunArchiveLimitsReport(const ExportToolOptions& options, char decimalPoint, std::FILE* out,
                           std::FILE* messages) {
  const std::optional<LimitsFile> limits = ReadLimitsForRun(options.limitsPath, messages);
  if (!limits) return 1;
  // A null result means the refusal has already been named on messages.
  const std::unique_ptr<MissionArchive> archive =
      OpenArchiveCountingLimits(options.archivePath, *limits, messages);
  if (!archive) return 1;
  const MissionLimitTallies mission = CountMissionLimits(*archive, *limits);
  const std::string report = BuildReport(mission, decimalPoint, [](const MissionLevelTally& tally) {
    return std::to_string(tally.firstPass) + ":" + std::to_string(tally.firstFrame);
  });
  if (!WriteReport(report, out, messages)) return 1;
  return ExitCodeOf(mission.AnyRed());
}

}  // namespace pelix3
