#pragma once
// The --archive runs of pelix3-export: adding logs to the mission archive,
// and what is read back out of it.

#include <cstdio>

#include "app/export_tool_options.h"

namespace pelix3 {

// Adds options.logPaths to the archive options.archivePath (created when
// missing), decoding on all processors, one transaction a log. One line per
// log on messages (what it held and what became of it; failures even when
// quiet), and on a terminal a progress line while it runs. Result: 0, or 1
// when the archive could not be opened or a log could not be read or added.
int RunArchiveAdd(const ExportToolOptions& options, std::FILE* messages);

// --passes, --trend, --pass N --csv OUT and --remove N on options.archivePath.
// Lists and CSVs go to options.outputPath when given ("-" or none: standard
// output). Result: 0; 1 when the archive cannot be opened or written; 2 for
// a pass it does not hold or a channel name that names no channel or several.
int RunArchiveQuery(const ExportToolOptions& options, char decimalPoint, std::FILE* messages);

}  // namespace pelix3
