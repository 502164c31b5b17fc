#pragma once
// The --csv run of pelix3-export.

#include <cstdio>

#include "app/export_tool_options.h"

namespace pelix3 {

// Decodes options.logPaths in order into one frame table, as one File/Open
// does, and writes all counted frames as CSV to options.outputPath. Nothing
// is written unless every log was read. Messages go to messages; the result
// is the tool's exit code.
int RunCsvExport(const ExportToolOptions& options, char decimalPoint, std::FILE* messages);

}  // namespace pelix3
