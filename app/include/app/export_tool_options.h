#pragma once
// The command line of pelix3-export: which export to make, where to write
// it, and the logs to decode (in order, numbered on as one File/Open); or,
// with --archive, what to do with the mission archive.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelix3 {

// The export a run makes; each mode's option names its output file, except
// --limits, which names the limits file and reports on standard output.
// A new mode takes: its value here, its option in kModeOptions, the usage
// text and its checks in export_tool_options.cpp, its run in a file of its
// own beside csv_export_command.cpp, and its case in export_tool_main.cpp.
enum class ExportMode { Csv, Tlm, Limits, Archive };

// What an --archive run does with the archive.
enum class ArchiveAction {
  Add,      // add the logs given
  Passes,   // --passes: list the passes (with --limits FILE: with their frames at each level)
  Trend,    // --trend CHANNEL: one channel's figures per pass
  PassCsv,  // --pass N --csv OUT: the CSV of pass N
  Remove,   // --remove N
  Limits,   // --limits FILE: check every pass against the limits file
};

// The output name that stands for standard output.
inline constexpr std::string_view kStandardOutputName = "-";

struct ExportToolOptions {
  bool help = false;
  bool version = false;
  std::optional<ExportMode> mode;
  std::string outputPath;  // --csv/--tlm OUT; "-" is standard output
  std::string limitsPath;  // --limits: the limits file (also with --archive)
  std::vector<std::string> logPaths;
  std::optional<int64_t> frame;      // --frame: the frame --tlm reports
  std::optional<char> decimalPoint;  // the locale's separator when absent
  bool quiet = false;                // no summary lines
  bool force = false;                // replace an OUT that looks like a log
  std::string archivePath;           // --archive DB
  ArchiveAction archiveAction = ArchiveAction::Add;
  std::string trendChannel;  // --trend: a channel number or caption
  int64_t pass = 0;          // --pass or --remove
};

struct ParsedArguments {
  ExportToolOptions options;
  std::string error;  // why the command line is unusable; empty when it is sound
};

// args without the program name. Options may stand anywhere; "--" ends them.
// An option's value follows it as the next argument or after "=" in the
// same one ("--csv=out.csv").
ParsedArguments ParseExportToolArguments(const std::vector<std::string_view>& args);

// The --help text.
std::string_view ExportToolUsage();

// A separator that keeps every value readable as one number in one field:
// a visible ASCII character other than a digit, a sign and the field
// separator ';'.
bool IsUsableDecimalPoint(char c);

}  // namespace pelix3
