/*
 * Decodes the logs into one frame table and writes it as CSV. An output that is one of the logs or
 * looks like a log is refused with 2 before anything is read, and a read or write failure gives 1.
 * Summaries are printed unless quiet.
 */
#include "app/csv_export_command.h"

#include <string>

#include "decoder/frame_table.h"
#include "export_tool_steps.h"

namespace pelix3 {

int RunCsvExport(const ExportToolOptions& options, char decimalPoint, std::FILE* messages) {
  const std::string& out = options.outputPath;
  if (OutputIsOneOfTheLogs(out, options.logPaths, messages) ||
      OutputLooksLikeALog(out, options.force, messages)) {
    return 2;
  }

  FrameTable table;
  const auto summaries = DecodeLogs(options.logPaths, table, messages);
  if (!summaries) return 1;
  if (!WriteTableCsv(table, out, decimalPoint, messages)) return 1;
  if (!options.quiet) PrintSummaries(options.logPaths, *summaries, out, messages);
  return 0;
}

}  // namespace pelix3
