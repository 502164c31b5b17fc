/*
 * Answers the archive commands that read a mission archive or remove a pass from it. These
 * commands list the passes (optionally with their frames at red and yellow level), write one
 * channel's figures per pass, write one pass as CSV, or remove a pass. RunArchiveQuery checks the
 * output first, and reads the window's settings and limits only for a listing. It opens the
 * archive read-only unless removing, or through OpenArchiveCountingLimits when limits are given,
 * then hands over to one helper per action. Exit codes are 0 when done, 1 when something cannot be
 * read, opened or written, and 2 for a refused output, an unnamed channel or a missing pass.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "app/archive_commands.h"
#include "archive/mission_archive.h"
#include "config/start_settings.h"
#include "config/utc_time.h"
#include "decoder/channel_lookup.h"
#include "decoder/channel_table.h"
#include "decoder/value_format.h"
#include "export/export_beside_log.h"
#include "export_tool_steps.h"
#include "limits_run_steps.h"

namespace pelix3 {
namespace {

// The settings the window reads for a program in this one's folder: the
// epoch OBT.time counts from and the limits file.
StartSettings WindowSettings() {
  std::error_code error;
  // /proc/self/exe links to the running program on Linux; when it cannot be read, an empty folder
  // is passed instead.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return LoadStartSettings(error ? std::string() : program.parent_path().string(),
                           UserFoldersFromEnvironment(), {});
}

int64_t ObtEpoch() {
  // Reads the settings files again on each call.
  return WindowSettings().obtEpoch;
}

// The limits --passes counts frames under: --limits FILE, else the limits
// file the window reads; none without either. Unreadable, the one given
// fails the run (failed) and the window's is named and passed over.
struct PassesLimits {
  std::optional<LimitsFile> limits;
  bool failed = false;
};

PassesLimits LimitsForPasses(const ExportToolOptions& options, const StartSettings& settings,
                             std::FILE* messages) {
  if (!options.limitsPath.empty()) {
    std::optional<LimitsFile> limits = ReadLimitsForRun(options.limitsPath, messages);
    // A limits file named with --limits that cannot be read fails the whole run.
    const bool failed = !limits;
    return {.limits = std::move(limits), .failed = failed};
  }
  // With no limits file in the settings, the passes are listed without counts.
  if (settings.limitsFile.empty()) return {};
  // The window's own limits file is not a failure when unreadable; the suffix extends the message
  // ReadLimitsForRun prints.
  return {.limits = ReadLimitsForRun(settings.limitsFile, messages,
                                     "; passes listed without limit counts"),
          .failed = false};
}

// The channel --trend names, or why it names none (exit 2).
struct NamedChannel {
  int channel = -1;
  std::string error;
};

std::string ChannelList(const std::vector<int>& channels) {
  std::string list;
  for (const int channel : channels) {
    if (!list.empty()) list += ", ";
    list += std::to_string(channel);
  }
  return list;
}

NamedChannel ChannelNamed(const std::string& name) {
  const ChannelLookup found = LookUpChannel(name);
  // Exactly one match names the channel; two or more, or none, give an error.
  if (found.channels.size() == 1) return {.channel = found.channels.front(), .error = {}};
  const std::string quoted = "--trend " + name;
  if (found.channels.size() > 1) {
    return {.channel = -1,
            .error = quoted + ": the caption names " + std::to_string(found.channels.size()) +
                     " channels (" + ChannelList(found.channels) + "); give one by its number"};
  }
  std::string error = quoted + ": no channel of that number or caption";
  for (size_t i = 0; i < found.closeMatches.size(); ++i) {
    const int channel = found.closeMatches[i];
    error += (i == 0 ? "; close: " : ", ");
    // The close matches are channel numbers, used here as indices into kChannelTable to show their
    // captions.
    error += std::string(kChannelTable[static_cast<size_t>(channel)].caption) + " (" +
             std::to_string(channel) + ")";
  }
  return {.channel = -1, .error = error};
}

// Where a list or CSV goes: --csv OUT when given, else standard output.
std::string OutputOf(const ExportToolOptions& options) {
  return options.outputPath.empty() ? std::string(kStandardOutputName) : options.outputPath;
}

// An output that would replace the archive itself or a log is refused.
bool OutputRefused(const ExportToolOptions& options, std::FILE* messages) {
  const std::string out = OutputOf(options);
  // Standard output is never compared with the archive; a file is checked with IsSameFile.
  if (!IsStandardOutput(out) && IsSameFile(out, options.archivePath)) {
    std::fprintf(messages, "pelix3-export: the output %s is the archive; nothing written\n",
                 out.c_str());
    return true;
  }
  // After that check, OutputLooksLikeALog decides, with --force passed through.
  return OutputLooksLikeALog(out, options.force, messages);
}

// Per pass, its frames at red and at yellow level.
using LevelFrames = std::unordered_map<int64_t, std::pair<int64_t, int64_t>>;

LevelFrames LevelFramesOf(MissionArchive& archive, const LimitsFile& limits) {
  LevelFrames frames;
  archive.ForEachPassLimitCounts(limits, [&frames](const PassLimitCounts& counts) {
    // A pass reported twice keeps its last counts.
    frames[counts.pass] = {counts.redFrames, counts.yellowFrames};
  });
  return frames;
}

// The passes; with limits, each with its frames at red and at yellow level.
int ListPasses(MissionArchive& archive, const ExportToolOptions& options, int64_t epoch,
               const LimitsFile* limits, std::FILE* messages) {
  const std::vector<PassSummary> passes = archive.Passes();
  // The counts are gathered before writing starts; without limits the map stays empty and is never
  // read.
  const LevelFrames levels = limits ? LevelFramesOf(archive, *limits) : LevelFrames{};
  const bool written = WriteOutputPieces(
      OutputOf(options),
      [&](const OutputSink& sink) {
        const std::string header = "pass;log file;first UTC;last UTC;frames;";
        // With limits the header has two more columns. Each line ends in CR LF, and writing stops
        // at the first line the sink refuses.
        if (!sink(header + (limits ? "red frames;yellow frames;\r\n" : "\r\n"))) return;
        for (const PassSummary& pass : passes) {
          std::string line = std::to_string(pass.pass) + ";" + pass.logPath + ";" +
                             ObtToUtc(pass.firstObt, epoch) + ";" + ObtToUtc(pass.lastObt, epoch) +
                             ";" + std::to_string(pass.frameCount) + ";";
          if (limits) {
            // A pass removed by another process after the list was read has
            // no counts left.
            const auto found = levels.find(pass.pass);
            // Two empty fields keep the line's column count equal to the header's.
            line += found == levels.end() ? std::string(";;")
                                          : std::to_string(found->second.first) + ";" +
                                                std::to_string(found->second.second) + ";";
          }
          if (!sink(line + "\r\n")) return;
        }
      },
      messages);
  return written ? 0 : 1;
}

int WriteTrend(MissionArchive& archive, const ExportToolOptions& options, char decimalPoint,
               std::FILE* messages) {
  const NamedChannel named = ChannelNamed(options.trendChannel);
  if (named.channel < 0) {
    std::fprintf(messages, "pelix3-export: %s\n", named.error.c_str());
    return 2;
  }
  // The epoch is read from the settings files here, since only a listing reads the settings up
  // front.
  const int64_t epoch = ObtEpoch();
  const bool written = WriteOutputPieces(
      OutputOf(options),
      [&](const OutputSink& sink) {
        if (!sink("pass;first UTC;frames;min;max;mean;\r\n")) return;
        bool more = true;
        archive.Trend(named.channel, [&](const TrendPoint& point) {
          // Trend keeps calling after the sink has failed, so the remaining points are skipped.
          if (!more) return;
          const ChannelFigures& f = point.figures;
          std::string line = std::to_string(point.pass) + ";" + ObtToUtc(point.firstObt, epoch) +
                             ";" + std::to_string(f.count) + ";";
          // A pass without values of the channel has no figures to write.
          if (f.count > 0) {
            line += FormatFixed2(f.min, decimalPoint) + ";" + FormatFixed2(f.max, decimalPoint) +
                    ";" + FormatFixed2(f.mean, decimalPoint) + ";";
          } else {
            line += ";;;";
          }
          // A refused line stops all later ones through more.
          more = sink(line + "\r\n");
        });
      },
      messages);
  return written ? 0 : 1;
}

bool HoldsPass(MissionArchive& archive, int64_t pass) {
  // Loads the whole pass list to check for one pass.
  const std::vector<PassSummary> passes = archive.Passes();
  return std::any_of(passes.begin(), passes.end(),
                     [pass](const PassSummary& held) { return held.pass == pass; });
}

int NoSuchPass(const ExportToolOptions& options, const char* consequence, std::FILE* messages) {
  std::fprintf(messages, "pelix3-export: %s holds no pass %lld; %s\n", options.archivePath.c_str(),
               static_cast<long long>(options.pass), consequence);
  return 2;
}

int WritePassCsv(MissionArchive& archive, const ExportToolOptions& options, char decimalPoint,
                 std::FILE* messages) {
  FrameTable table;
  // A pass that cannot be loaded counts as missing and gives exit 2.
  if (!archive.LoadPass(options.pass, table))
    return NoSuchPass(options, "nothing written", messages);
  const std::string out = OutputOf(options);
  if (!WriteTableCsv(table, out, decimalPoint, messages)) return 1;
  // The message is only written when the CSV goes to a file, so standard output holds the CSV
  // alone.
  if (!options.quiet && !IsStandardOutput(out))
    std::fprintf(messages, "%s has been written\n", out.c_str());
  return 0;
}

int RemovePass(MissionArchive& archive, const ExportToolOptions& options, std::FILE* messages) {
  // Checking first lets a missing pass give exit 2 rather than a failure from Remove.
  if (!HoldsPass(archive, options.pass)) return NoSuchPass(options, "nothing removed", messages);
  std::string error;
  if (!archive.Remove(options.pass, error)) {
    std::fprintf(messages, "pelix3-export: cannot remove pass %lld: %s\n",
                 static_cast<long long>(options.pass), error.c_str());
    return 1;
  }
  if (!options.quiet) {
    std::fprintf(messages, "pass %lld removed from %s\n", static_cast<long long>(options.pass),
                 options.archivePath.c_str());
  }
  return 0;
}

}  // namespace

int RunArchiveQuery(const ExportToolOptions& options, char decimalPoint, std::FILE* messages) {
  const bool removing = options.archiveAction == ArchiveAction::Remove;
  // Removing writes no output, so no output is checked.
  if (!removing && OutputRefused(options, messages)) return 2;
  const bool listing = options.archiveAction == ArchiveAction::Passes;
  // Only a listing reads the settings; the other actions get default settings.
  const StartSettings settings = listing ? WindowSettings() : StartSettings{};
  const PassesLimits passesLimits =
      listing ? LimitsForPasses(options, settings, messages) : PassesLimits{};
  if (passesLimits.failed) return 1;
  // limits points into passesLimits, which lives until the function returns.
  const LimitsFile* limits = passesLimits.limits ? &*passesLimits.limits : nullptr;
  std::unique_ptr<MissionArchive> archive;
  if (limits) {
    archive = OpenArchiveCountingLimits(options.archivePath, *limits, messages);
  } else {
    auto opened = MissionArchive::Open(
        options.archivePath, removing ? ArchiveAccess::ReadWrite : ArchiveAccess::ReadOnly);
    if (!opened.archive) std::fprintf(messages, "pelix3-export: %s\n", opened.error.c_str());
    archive = std::move(opened.archive);
  }
  if (!archive) return 1;
  switch (options.archiveAction) {
    case ArchiveAction::Passes:
      return ListPasses(*archive, options, settings.obtEpoch, limits, messages);
    case ArchiveAction::Trend:
      return WriteTrend(*archive, options, decimalPoint, messages);
    case ArchiveAction::PassCsv:
      return WritePassCsv(*archive, options, decimalPoint, messages);
    case ArchiveAction::Remove:
      return RemovePass(*archive, options, messages);
    case ArchiveAction::Add:
    // Add and Limits are not answered here and give 2.
    case ArchiveAction::Limits:
      break;
  }
  return 2;
}

}  // namespace pelix3
