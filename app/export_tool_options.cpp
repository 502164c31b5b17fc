/*
 * Turns the arguments of pelix3-export into ExportToolOptions, or into an error message that stops
 * the run. ParseExportToolArguments walks the arguments once and returns at the first usage error,
 * --help or --version. Once the loop ends, any sign of an archive run goes to CheckArchiveRun;
 * otherwise the checks of the plain exports follow. The archive action is collected apart from the
 * options and written into them only when the run passes CheckArchiveRun. kModeOptions serves two
 * purposes: it tells whether an option takes a value, and it picks the export.
 */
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

// This is an exact match only, so "--csv=x" must already be cut at '=' before the call.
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
  // std::from_chars takes a leading '-' but not '+' or spaces, and reports an int64_t overflow as
  // an error. So "+3", " 3" and a twenty-digit number give nullopt, while "-3" parses.
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The stop != end test refuses trailing text such as "12a". An empty text already fails inside
  // from_chars.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// The checks of an --archive run once its options are read: an action needs
// the archive, logs go only with adding, and --csv only with a query whose
// answer it receives.
ParsedArguments CheckArchiveRun(ParsedArguments parsed, std::optional<ArchiveAction> action) {
  ExportToolOptions& options = parsed.options;
  // parsed is a copy taken by value, so fail can set its error and return it without touching the
  // caller's result.
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  // This also catches an action such as --passes given without --archive. An empty path means
  // --archive never came, because the parser refuses an empty value.
  if (options.archivePath.empty())
    return fail("--passes, --trend, --pass and --remove need --archive DB");
  const bool limits = !options.limitsPath.empty();
  // --limits goes with no action or with --passes only. For example, --trend 5 together with
  // --limits is refused.
  if (limits && action && action != ArchiveAction::Passes)
    return fail("--limits goes with --archive DB alone or with --passes");
  // With no action, --limits decides. "--archive a.db --limits l.ini" becomes Limits, and
  // "--archive a.db x.log" becomes Add.
  const ArchiveAction chosen = action.value_or(limits ? ArchiveAction::Limits : ArchiveAction::Add);
  const bool answersInCsv = chosen == ArchiveAction::Passes || chosen == ArchiveAction::Trend ||
                            chosen == ArchiveAction::PassCsv;
  // mode is set before this point only by --csv or --tlm, because --limits fills limitsPath
  // instead. So --tlm with an archive is refused, and so is --csv with Add, Remove or Limits.
  if (options.mode && (options.mode != ExportMode::Csv || !answersInCsv)) {
    return fail("--archive goes with --csv only for --passes, --trend or --pass N");
  }
  // The CSV of one pass has nowhere to go unless --csv named the output.
  if (chosen == ArchiveAction::PassCsv && !options.mode) return fail("--pass N needs --csv OUT");
  if (options.frame) return fail("--frame goes with --tlm");
  // Adding is the only action that takes logs, and it needs at least one.
  if (chosen == ArchiveAction::Add && options.logPaths.empty()) {
    return fail("--archive needs logs to add, or --passes, --trend, --pass, --remove or --limits");
  }
  if (chosen != ArchiveAction::Add && !options.logPaths.empty()) {
    return fail("logs are added by --archive DB LOG... alone, not with another action");
  }
  // This overwrites the Csv mode that --csv may have set. The query then finds its CSV output only
  // through outputPath.
  options.mode = ExportMode::Archive;
  options.archiveAction = chosen;
  return parsed;
}

}  // namespace

// The text is a string literal, so the view stays valid for the whole program. main prints it with
// fputs, which relies on the literal's terminating zero.
std::string_view ExportToolUsage() {
  return "usage: pelix3-export --csv OUT.csv [options] LOG [LOG...]\n"
         "       pelix3-export --tlm OUT.tlm --frame K [options] LOG [LOG...]\n"
         "       pelix3-export --limits FILE [options] LOG [LOG...]\n"
         "       pelix3-export --archive DB [options] LOG [LOG...]\n"
         "       pelix3-export --archive DB --passes [--limits FILE] [--csv OUT]\n"
         "       pelix3-export --archive DB --trend CHANNEL [--csv OUT]\n"
         "       pelix3-export --archive DB --limits FILE\n"
         "       pelix3-export --archive DB --pass N --csv OUT\n"
         "       pelix3-export --archive DB --remove N\n"
         "Decodes the Pelix-3 downlink logs in the given order, frames numbered on\n"
         "from file to file, and writes all frames to OUT.csv, or the report of\n"
         "frame K to OUT.tlm with its values as the window shows them, replacing\n"
         "the file whole. With --limits it checks every frame against the limits\n"
         "file FILE and writes to standard output one line per channel and level\n"
         "reached: channel;caption;level;first frame;frames;worst value;\n"
         "With --archive it adds the logs to the mission archive DB (one pass each,\n"
         "decoded on all processors), lists its passes (pass;log file;first UTC;\n"
         "last UTC;frames;), writes one channel's figures per pass in time order\n"
         "(pass;first UTC;frames;min;max;mean;), writes the CSV of pass N as --csv\n"
         "of its log would, or removes pass N. Times are UTC; OBT.time counts from\n"
         "OBT_EPOCH of the settings files (default 2000-01-01T00:00:00Z).\n"
         "--limits FILE with --archive DB checks every pass (every frame, also past\n"
         "10000) and writes the same lines, the first frame as pass:frame; --passes\n"
         "adds each pass's frames at red and at yellow level (red frames;yellow\n"
         "frames;) when a limits file applies: --limits FILE, else the one the\n"
         "window reads (LIMITS of the settings files, else limits.ini beside them).\n"
         "\n"
         "  --csv OUT            write the CSV file OUT; - is standard output\n"
         "  --tlm OUT            write the TLM report OUT of the frame --frame names\n"
         "  --limits FILE        check the frames (or the archive's passes) against the\n"
         "                       limits file FILE; its bad lines are named on standard\n"
         "                       error and ignored\n"
         "  --frame K            the frame to report, 1 to the number of frames\n"
         "                       (at most 10000)\n"
         "  --decimal-point C    decimal separator of the values (default: the locale's;\n"
         "                       a locale whose separator is more than one byte gets\n"
         "                       '.' without a word)\n"
         "  --archive DB         the mission archive file (created when adding)\n"
         "  --passes             list the archive's passes\n"
         "  --trend CHANNEL      a channel's figures per pass; CHANNEL is its number\n"
         "                       (0-110) or a caption that names one channel\n"
         "  --pass N             the pass whose CSV --csv OUT writes\n"
         "  --remove N           remove pass N from the archive\n"
         "  --force              replace an OUT that looks like a log\n"
         "  --quiet              no summary lines\n"
         "  --help               show this text\n"
         "  --version            show the program's version\n"
         "An option's value may also follow it after '=' (--csv=OUT).\n"
         "\n"
         "After a good run one line per log on standard error tells its frame lines,\n"
         "its other lines (skipped) and its short frames (payload under 250 digits).\n"
         "Exit codes: 0 written; 1 a log could not be read (also one too large for\n"
         "memory) or OUT could not be written, or the run stopped on another failure\n"
         "(OUT is then left as it was), or the archive could not be opened or a\n"
         "log not added to it (each log is added whole or not at all); 2 a usage\n"
         "error, a frame K the logs do not\n"
         "hold included, an OUT that looks like a log (its name ends in .log or .kss,\n"
         "or its first line that is not empty is a frame line) without --force, an\n"
         "unknown pass and a channel name that names no channel or several;\n"
         "3 (--limits, not with --passes) a red level was reached; 1 and 2 win over 3.\n"
         "An existing OUT this user may not write is refused, and so\n"
         "is a folder that takes no new file: OUT is replaced by renaming a new file\n"
         "over it. Reasons are given in English whatever the locale.\n";
}

// Accepts one printable ASCII character that cannot be mistaken for part of a number or for the
// ';' field separator. '.' and ',' pass; '5', '-', '+', ';', space and bytes from 127 up fail,
// whatever the signedness of char.
bool IsUsableDecimalPoint(char c) {
  const bool visibleAscii = c > ' ' && c < 127;
  const bool partOfNumber = (c >= '0' && c <= '9') || c == '-' || c == '+';
  return visibleAscii && !partOfNumber && c != ';';
}

// Example: "--csv out.csv a.log b.log" gives mode Csv, outputPath "out.csv" and two logs in the
// order given.
ParsedArguments ParseExportToolArguments(const std::vector<std::string_view>& args) {
  ParsedArguments parsed;
  ExportToolOptions& options = parsed.options;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  std::optional<ArchiveAction> archiveAction;
  // Each archive action once, and one per run.
  auto setAction = [&archiveAction](ArchiveAction action) {
    if (archiveAction) return false;
    archiveAction = action;
    return true;
  };

  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A lone "-" is not an option and becomes a log path. After "--", every argument is a log,
    // even one that starts with '-'.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      options.logPaths.emplace_back(arg);
      continue;
    }
    // "--name=value" gives the value in the same argument.
    std::optional<std::string_view> attached;
    // Only long options are split, and at their first '='. So "--csv=a=b" gives the path "a=b",
    // while "-h=x" stays whole and is then unknown.
    if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
      attached = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
    }
    const std::string name(arg);
    // Prefers the attached value. Otherwise it consumes the next argument by advancing i, so that
    // argument is not read again as a log or an option, even when it starts with '-': in "--csv
    // --quiet" the path is "--quiet".
    auto value = [&]() -> std::optional<std::string_view> {
      if (attached) return attached;
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    const bool takesValue = ModeOption(arg) || arg == "--frame" || arg == "--decimal-point" ||
                            arg == "--archive" || arg == "--trend" || arg == "--pass" ||
                            arg == "--remove";
    // "--quiet=1" and "--=x" stop here, before their names are looked at.
    if (attached && !takesValue) return fail(name + " takes no value");
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      // Returning at once means later arguments are never checked, and the result may lack a mode.
      // main looks at help before error.
      options.help = true;
      return parsed;
    } else if (arg == "--version") {
      options.version = true;
      return parsed;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--force") {
      options.force = true;
    } else if (arg == "--passes") {
      if (!setAction(ArchiveAction::Passes)) return fail("one archive action per run");
    } else if (!takesValue) {
      return fail("unknown option " + name);
    } else if (const std::optional<std::string_view> given = value(); !given) {
      return fail(name + " needs a value");
    } else if (arg == "--frame") {
      // A second --frame is refused rather than replacing the first.
      if (options.frame) return fail("only one --frame per run");
      options.frame = FrameNumber(*given);
      if (!options.frame) return fail("--frame needs a frame number, not " + std::string(*given));
    } else if (arg == "--decimal-point") {
      // This is the same test the locale's separator must pass, so a given separator and a locale
      // one follow one rule.
      if (given->size() != 1 || !IsUsableDecimalPoint((*given)[0])) {
        return fail("--decimal-point needs one character other than a digit, sign or ';'");
      }
      options.decimalPoint = (*given)[0];
    } else if (arg == "--archive") {
      if (given->empty()) return fail("--archive needs a file name");
      options.archivePath = *given;
    } else if (arg == "--trend") {
      if (!setAction(ArchiveAction::Trend)) return fail("one archive action per run");
      options.trendChannel = *given;
    } else if (arg == "--pass" || arg == "--remove") {
      if (!setAction(arg == "--pass" ? ArchiveAction::PassCsv : ArchiveAction::Remove)) {
        return fail("one archive action per run");
      }
      // Pass numbers reuse the frame number parsing. "--pass 0" and "--remove -2" are refused,
      // while "--pass 7" gives pass 7.
      const std::optional<int64_t> pass = FrameNumber(*given);
      if (!pass || *pass < 1)
        return fail(name + " needs a pass number, not " + std::string(*given));
      options.pass = *pass;
    } else {
      // --limits is kept apart from --csv and --tlm: with --archive DB
      // --passes it goes with --csv OUT.
      const ExportMode mode = *ModeOption(arg);
      const bool limits = mode == ExportMode::Limits;
      // A second --limits is refused, and so is --csv or --tlm after another one. --limits
      // together with --csv passes this check and is decided once the loop ends.
      if (limits ? !options.limitsPath.empty() : options.mode.has_value())
        return fail("only one export per run");
      if (given->empty()) return fail(name + " needs a file name");
      if (limits) {
        options.limitsPath = *given;
      } else {
        options.mode = mode;
        options.outputPath = *given;
      }
    }
  }
  // An archive run is judged wholly by CheckArchiveRun; the checks below do not apply to it.
  if (!options.archivePath.empty() || archiveAction) return CheckArchiveRun(parsed, archiveAction);
  if (!options.limitsPath.empty()) {
    // Outside an archive run, --limits cannot be combined with --csv or --tlm.
    if (options.mode) return fail("only one export per run");
    options.mode = ExportMode::Limits;
  }
  if (!options.mode) {
    return fail("no export chosen (--csv OUT, --tlm OUT --frame K, --limits FILE or --archive DB)");
  }
  if (options.mode == ExportMode::Tlm && !options.frame) return fail("--tlm needs --frame K");
  if (options.mode != ExportMode::Tlm && options.frame) return fail("--frame goes with --tlm");
  // Checked last, so a usage error in the mode or in the frame is reported before missing logs.
  if (options.logPaths.empty()) return fail("no log file given");
  return parsed;
}

}  // namespace pelix3
