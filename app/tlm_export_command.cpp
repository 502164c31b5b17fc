/*
 * Runs the --tlm export. It refuses an output that would overwrite a log, decodes the logs into
 * one frame table, picks the requested frame and writes that frame's TLM report. Usage problems
 * give 2, a failed decode or write gives 1, and success gives 0.
 */
#include "app/tlm_export_command.h"

#include <algorithm>
#include <string>

#include "decoder/frame_table.h"
#include "export/tlm_report.h"
#include "export_tool_steps.h"

namespace pelix3 {
namespace {

// Why frame is not one to report, given the frames counted.
std::string FrameRangeError(int64_t frame, int32_t frameCount) {
  const std::string option = "--frame " + std::to_string(frame);
  // For example, "--frame 5: the logs hold no frames".
  if (frameCount <= 0) return option + ": the logs hold no frames";
  const int32_t stored = std::min(frameCount, kFrameCapacity);
  std::string error = option + " is outside 1.." + std::to_string(stored) + ", the frames ";
  // For example, frame 500 of 120 frames gives "--frame 500 is outside 1..120, the frames the logs
  // hold".
  if (frameCount <= kFrameCapacity) return error + "the logs hold";
  return error + "stored (" + Count(int64_t{frameCount} - kFrameCapacity, "frame", "frames") +
         " beyond the capacity of " + std::to_string(kFrameCapacity) + " not stored)";
}

}  // namespace

int RunTlmExport(const ExportToolOptions& options, char decimalPoint, std::FILE* messages) {
  const std::string& out = options.outputPath;
  // These checks run before any decoding, so a bad output name costs no decode and leaves the file
  // untouched.
  if (OutputIsOneOfTheLogs(out, options.logPaths, messages) ||
      OutputLooksLikeALog(out, options.force, messages)) {
    return 2;
  }

  FrameTable table;
  const auto summaries = DecodeLogs(options.logPaths, table, messages);
  if (!summaries) return 1;

  // An absent --frame becomes 0, which fails the range test below and is reported as a usage
  // error.
  const int64_t frame = options.frame.value_or(0);
  // The bounds test guards the call to Entry, and a null from Entry is reported the same way as an
  // out-of-range frame.
  const FrameRecord* entry = frame >= 1 && frame <= table.FrameCount()
                                 ? table.Entry(static_cast<int32_t>(frame))
                                 : nullptr;
  if (entry == nullptr) {
    std::fprintf(messages, "pelix3-export: %s; nothing written\n",
                 FrameRangeError(frame, table.FrameCount()).c_str());
    return 2;
  }
  if (!WriteOutput(out, BuildTlmReport(ReportRowsForFrame(*entry, decimalPoint)), messages)) {
    return 1;
  }
  // Summaries follow only a successful write.
  if (!options.quiet) PrintSummaries(options.logPaths, *summaries, out, messages);
  return 0;
}

}  // namespace pelix3
