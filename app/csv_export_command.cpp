#include "app/csv_export_command.h"

#include <string>

#include "decoder/frame_table.h"
#include "export/csv_writer.h"
#include "export/file_writer.h"
#include "export_tool_steps.h"

namespace pelix3 {

int RunCsvExport(const ExportToolOptions& options, char decimalPoint, std::FILE* messages) {
  const std::string& out = options.outputPath;
  if (OutputIsOneOfTheLogs(out, options.logPaths, messages)) return 2;

  FrameTable table;
  const auto summaries = DecodeLogs(options.logPaths, table, messages);
  if (!summaries) return 1;
  // The file is written while its lines are made, never held whole.
  ReplacingFile file(out);
  WriteCsv(table, ChannelTableCaptions(), decimalPoint,
           [&file](std::string_view piece) { return file.Append(piece); });
  if (!ReportWrite(out, file.Commit(), messages)) return 1;

  // Frames past the capacity were counted but not stored: their lines are
  // empty, which the operator must hear about even when --quiet.
  if (table.FrameCount() > kFrameCapacity) {
    const int64_t beyond = int64_t{table.FrameCount()} - kFrameCapacity;
    std::fprintf(
        messages,
        "pelix3-export: %s beyond the capacity of %d not stored; their CSV lines are empty\n",
        Count(beyond, "frame", "frames").c_str(), kFrameCapacity);
  }
  if (!options.quiet) PrintSummaries(options.logPaths, *summaries, out, messages);
  return 0;
}

}  // namespace pelix3
