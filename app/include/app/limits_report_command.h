#pragma once
// The --limits runs of pelix3-export: which channels left their safe range in
// the logs or in the mission archive, for a cron job or a CI step that alarms
// on the exit code.

#include <cstdio>

#include "app/export_tool_options.h"

namespace pelix3 {

// The exit code of a good run in which some channel reached its red level.
inline constexpr int kRedLevelReachedExitCode = 3;

// Reads the limits file options.limitsPath (its bad lines are named on
// messages with their line numbers and ignored), decodes options.logPaths in
// order into one frame table as one File/Open does, and writes to out the
// header "channel;caption;level;first frame;frames;worst value;" and one line
// per channel and level reached, channel by channel, yellow before red. The
// worst value has the CSV's "0.00" picture with decimalPoint. Result: 1 when
// the limits file or a log cannot be read, else 3 when a red level was
// reached, else 0.
int RunLimitsReport(const ExportToolOptions& options, char decimalPoint, std::FILE* out,
                    std::FILE* messages);

// The same report for every pass of the archive options.archivePath (every
// frame, also past a frame table's capacity), each pass counted on its own
// ("after N" runs end with their pass): per channel and level the frames of
// all passes, the first frame as "pass:frame" of the earliest pass in time
// order that reached the level, and the value furthest beyond the level's
// bounds (of equally far ones, the earliest). An archive this process may
// write keeps the counts for the next run under the same limits. Result: 1
// when the limits file or the archive cannot be read, else 3 when a red
// level was reached, else 0.
int RunArchiveLimitsReport(const ExportToolOptions& options, char decimalPoint, std::FILE* out,
                           std::FILE* messages);

}  // namespace pelix3
