// pelix3-export: the decoder and the exports without a window, for scripts
// and operators at a terminal. Exit codes: 0 written, 1 a log could not be
// read, the output not written or the archive not opened or added to, 2 a
// usage error, 3 (--limits, also of the archive) a red level reached. Nothing it meets ends it
// otherwise: whatever escapes a run is reported and exits 1.

#include <clocale>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/archive_commands.h"
#include "app/csv_export_command.h"
#include "app/export_tool_failures.h"
#include "app/export_tool_options.h"
#include "app/limits_report_command.h"
#include "app/tlm_export_command.h"
#include "pelix3/version.h"

namespace {

// The decimal separator of the user's locale; '.' when it is not one usable
// character (some locales use a multi-byte separator), without a word, as
// --help says.
char LocaleDecimalPoint() {
  std::setlocale(LC_ALL, "");
  const char* point = std::localeconv()->decimal_point;
  const bool usable =
      point && point[0] != '\0' && point[1] == '\0' && pelix3::IsUsableDecimalPoint(point[0]);
  const char decimalPoint = usable ? point[0] : '.';
  // Values are formatted by our own code with the separator passed in; the C
  // library's number formatting keeps the "C" rules so it never adds another.
  std::setlocale(LC_NUMERIC, "C");
  return decimalPoint;
}

int Run(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const pelix3::ParsedArguments parsed = pelix3::ParseExportToolArguments(args);
  if (parsed.options.help) {
    std::fputs(pelix3::ExportToolUsage().data(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("pelix3-export %.*s\n", static_cast<int>(pelix3::kProgramVersion.size()),
                pelix3::kProgramVersion.data());
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "pelix3-export: %s\nTry 'pelix3-export --help'.\n", parsed.error.c_str());
    return 2;
  }
  const pelix3::ExportToolOptions& options = parsed.options;
  // The locale is taken up in every run for its decimal separator; the
  // reasons in messages stay English whatever it is.
  const char localeDecimalPoint = LocaleDecimalPoint();
  const char decimalPoint = options.decimalPoint.value_or(localeDecimalPoint);
  switch (*options.mode) {
    case pelix3::ExportMode::Csv:
      return pelix3::RunCsvExport(options, decimalPoint, stderr);
    case pelix3::ExportMode::Tlm:
      return pelix3::RunTlmExport(options, decimalPoint, stderr);
    case pelix3::ExportMode::Limits:
      return pelix3::RunLimitsReport(options, decimalPoint, stdout, stderr);
    case pelix3::ExportMode::Archive:
      switch (options.archiveAction) {
        case pelix3::ArchiveAction::Add:
          return pelix3::RunArchiveAdd(options, stderr);
        case pelix3::ArchiveAction::Limits:
          return pelix3::RunArchiveLimitsReport(options, decimalPoint, stdout, stderr);
        default:
          return pelix3::RunArchiveQuery(options, decimalPoint, stderr);
      }
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  return pelix3::RunReportingFailures([argc, argv] { return Run(argc, argv); }, stderr);
}
