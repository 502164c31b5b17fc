/*
 * Adds logs to a mission archive opened for writing and reports one line per log as BackFill
 * delivers each step. The callback always prints read and add failures, and prints the decode
 * summary with the outcome unless quiet. On a terminal it also prints a progress line, which is
 * erased before each next message. The exit code is 0 only when no step reports a read error or a
 * failed add. An archive that cannot be opened ends the run with 1 before any log is read.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/archive_commands.h"
#include "archive/back_fill.h"
#include "archive/mission_archive.h"
#include "export_tool_steps.h"

namespace pelix3 {
namespace {

// What became of a stored log, after its decode summary.
std::string OutcomeText(const AddOutcome& outcome) {
  // The pass number appears in every outcome text except NoFrames and Failed.
  const std::string pass = "pass " + std::to_string(outcome.pass);
  switch (outcome.result) {
    case AddResult::Added:
      return pass + " added";
    case AddResult::Extended:
      return pass + " extended";
    case AddResult::Kept:
      return "already kept as " + pass;
    case AddResult::NoFrames:
      return "no frames, nothing added";
    case AddResult::Failed:
      // Failed has no text of its own here because RunArchiveAdd reports failures with their
      // error.
      break;
  }
  return "not added";
}

// The archive keeps each log's full path, which names it from any folder;
// messages name the logs as given.
std::vector<std::string> FullPaths(const std::vector<std::string>& paths) {
  std::vector<std::string> full;
  for (const std::string& path : paths) {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing; the path is then kept as
    // given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // lexically_normal takes out "." and ".." without touching the file system, so "./x.log" and
    // "x.log" give the same stored path.
    full.push_back(error ? path : absolute.lexically_normal().string());
  }
  return full;
}

}  // namespace

int RunArchiveAdd(const ExportToolOptions& options, std::FILE* messages) {
  auto opened = MissionArchive::Open(options.archivePath, ArchiveAccess::ReadWrite);
  if (!opened.archive) {
    std::fprintf(messages, "pelix3-export: %s; nothing added\n", opened.error.c_str());
    return 1;
  }
  // A progress line only for a person watching; a script's log gets the
  // summary lines alone.
  const bool showProgress = ::isatty(::fileno(messages)) == 1;
  const std::vector<std::string>& logs = options.logPaths;
  bool allAdded = true;
  // FullPaths keeps the order of logs, so step.index picks the matching name as given from logs.
  BackFill(*opened.archive, FullPaths(logs), DefaultBackFillWorkers(),
           [&](const BackFillStep& step) {
             // Erases the progress line first, so that a message does not share its line.
             if (showProgress) std::fputs(kEraseLine, messages);
             const std::string& log = logs[step.index];
             const DecodeSummary& decode = step.record->decode;
             if (!decode.readError.empty()) {
               std::fprintf(messages, "pelix3-export: cannot read %s: %s\n", log.c_str(),
                            decode.readError.c_str());
               allAdded = false;
             } else if (step.outcome.result == AddResult::Failed) {
               std::fprintf(messages, "pelix3-export: cannot add %s: %s\n", log.c_str(),
                            step.outcome.error.c_str());
               allAdded = false;
             } else if (!options.quiet) {
               std::fprintf(messages, "%s; %s\n", LogSummaryText(log, decode).c_str(),
                            OutcomeText(step.outcome).c_str());
             }
             if (showProgress) {
               std::fprintf(messages, "adding to %s: %zu of %zu logs", options.archivePath.c_str(),
                            step.index + 1, logs.size());
               std::fflush(messages);
             }
           });
  // Clears the last progress line once all logs are done.
  if (showProgress) std::fputs(kEraseLine, messages);
  return allAdded ? 0 : 1;
}

}  // namespace pelix3
