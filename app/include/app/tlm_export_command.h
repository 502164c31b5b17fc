#pragma once
// The --tlm run of pelix3-export.

#include <cstdio>

#include "app/export_tool_options.h"

namespace pelix3 {

// Decodes options.logPaths in order into one frame table, as one File/Open
// does, and writes the TLM report of frame options.frame to
// options.outputPath, its values rendered as the window's value fields show
// them. A frame outside 1..min(FrameCount, kFrameCapacity) is a usage error.
// Messages go to messages; the result is the tool's exit code.
int RunTlmExport(const ExportToolOptions& options, char decimalPoint, std::FILE* messages);

}  // namespace pelix3
