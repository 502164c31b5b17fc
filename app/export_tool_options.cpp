#include "app/export_tool_options.h"

#include <array>
#include <charconv>
#include <utility>

namespace pelix3 {
namespace {

// The options that choose the export, each followed by its output path
// (--limits: by the limits file).
constexpr std::array<std::pair<std::string_view, ExportMode>, 3> kModeOptions = {{
    {"--csv", ExportMode::Csv},
    {"--tlm", ExportMode::Tlm},
    {"--limits", ExportMode::Limits},
}};

std::optional<ExportMode> ModeOption(std::string_view arg) {
  for (const auto& [name, mode] : kModeOptions) {
    if (arg == name) return mode;
  }
  return std::nullopt;
}

// A frame number as written: decimal digits, perhaps after "-". Whether the
// logs hold that frame is known only once they are decoded.
std::optional<int64_t> FrameNumber(std::string_view text) {
  int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

std::string_view ExportToolUsage() {
  return "usage: pelix3-export --csv OUT.csv [options] LOG [LOG...]\n"
         "       pelix3-export --tlm OUT.tlm --frame K [options] LOG [LOG...]\n"
         "       pelix3-export --limits FILE [options] LOG [LOG...]\n"
         "Decodes the Pelix-3 downlink logs in the given order, frames numbered on\n"
         "from file to file, and writes all frames to OUT.csv, or the report of\n"
         "frame K to OUT.tlm with its values as the window shows them, replacing\n"
         "the file whole. With --limits it checks every frame against the limits\n"
         "file FILE and writes to standard output one line per channel and level\n"
         "reached: channel;caption;level;first frame;frames;worst value;\n"
         "\n"
         "  --csv OUT            write the CSV file OUT\n"
         "  --tlm OUT            write the TLM report OUT of the frame --frame names\n"
         "  --limits FILE        check the frames against the limits file FILE; its bad\n"
         "                       lines are named on standard error and ignored\n"
         "  --frame K            the frame to report, 1 to the number of frames\n"
         "                       (at most 10000)\n"
         "  --decimal-point C    decimal separator of the values (default: the locale's;\n"
         "                       a locale whose separator is more than one byte gets\n"
         "                       '.' without a word)\n"
         "  --quiet              no summary lines\n"
         "  --help               show this text\n"
         "  --version            show the program's version\n"
         "\n"
         "After a good run one line per log on standard error tells its frame lines,\n"
         "its other lines (skipped) and its short frames (payload under 250 digits).\n"
         "Exit codes: 0 written; 1 a log could not be read (also one too large for\n"
         "memory) or OUT could not be written, or the run stopped on another failure\n"
         "(OUT is then left as it was); 2 a usage error, a frame K the logs do not\n"
         "hold included; 3 (--limits) a red level was reached; 1 and 2 win over 3.\n"
         "An existing OUT this user may not write is refused, and so\n"
         "is a folder that takes no new file: OUT is replaced by renaming a new file\n"
         "over it. Reasons are given in English whatever the locale.\n";
}

bool IsUsableDecimalPoint(char c) {
  const bool visibleAscii = c > ' ' && c < 127;
  const bool partOfNumber = (c >= '0' && c <= '9') || c == '-' || c == '+';
  return visibleAscii && !partOfNumber && c != ';';
}

ParsedArguments ParseExportToolArguments(const std::vector<std::string_view>& args) {
  ParsedArguments parsed;
  ExportToolOptions& options = parsed.options;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      options.logPaths.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
      return parsed;
    } else if (arg == "--version") {
      options.version = true;
      return parsed;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--frame") {
      if (i + 1 >= args.size()) return fail("--frame needs a value");
      if (options.frame) return fail("only one --frame per run");
      options.frame = FrameNumber(args[++i]);
      if (!options.frame) return fail("--frame needs a frame number, not " + std::string(args[i]));
    } else if (const auto mode = ModeOption(arg); mode || arg == "--decimal-point") {
      if (i + 1 >= args.size()) return fail(std::string(arg) + " needs a value");
      const std::string_view value = args[++i];
      if (mode) {
        if (options.mode) return fail("only one export per run");
        if (value.empty()) return fail(std::string(arg) + " needs a file name");
        options.mode = mode;
        (mode == ExportMode::Limits ? options.limitsPath : options.outputPath) = value;
      } else {
        if (value.size() != 1 || !IsUsableDecimalPoint(value[0])) {
          return fail("--decimal-point needs one character other than a digit, sign or ';'");
        }
        options.decimalPoint = value[0];
      }
    } else {
      return fail("unknown option " + std::string(arg));
    }
  }
  if (!options.mode) {
    return fail("no export chosen (--csv OUT, --tlm OUT --frame K, or --limits FILE)");
  }
  if (options.mode == ExportMode::Tlm && !options.frame) return fail("--tlm needs --frame K");
  if (options.mode != ExportMode::Tlm && options.frame) return fail("--frame goes with --tlm");
  if (options.logPaths.empty()) return fail("no log file given");
  return parsed;
}

}  // namespace pelix3
