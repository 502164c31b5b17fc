/*
 * Opens one archived pass in the window. It checks that no command is running, reads the pass's
 * summary from the archive opened read-only, and then hands the summary's log path to
 * OpenDecodedLog. The loader it passes fills the frame table from the archive, not from the log
 * file. Each failure ends in a status line that names the pass.
 */
#include "ui/archive_open_command.h"

#include "archive/mission_archive.h"
#include "files/error_reason.h"
#include "ui/command_guard.h"
#include "ui/open_command.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {

void OpenArchivedPass(Session& session, WindowView& view, const std::string& archivePath,
                      int64_t pass) {
  const QString failed = QStringLiteral("Pass %1 could not be opened: ").arg(pass);
  // During exit nothing is opened and nothing is shown.
  if (session.exiting) return;
  if (session.commandRunning) {
    view.ShowStatus(QString::fromLatin1(kBusyText));
    return;
  }
  std::unique_ptr<MissionArchive> archive;
  std::optional<PassSummary> summary;
  try {
    MissionArchive::OpenOutcome opened = MissionArchive::Open(archivePath, ArchiveAccess::ReadOnly);
    if (!opened.archive) {
      view.ShowStatus(failed + QString::fromStdString(opened.error));
      return;
    }
    archive = std::move(opened.archive);
    summary = archive->Pass(pass);
  } catch (...) {
    view.ShowStatus(failed + QString::fromStdString(CurrentExceptionReason()));
    return;
  }
  if (!summary) {
    view.ShowStatus(failed + QStringLiteral("it is no longer in the archive"));
    return;
  }
  // archive is captured by reference and lives until this function returns.
  OpenDecodedLog(session, view, summary->logPath,
                 [&archive, pass](const std::string&, FrameTable& table) {
                   ReloadedLog decoded;
                   // The loader ignores the path. A failed load is reported as the summary's read
                   // error.
                   if (!archive->LoadPass(pass, table))
                     decoded.summary.readError = "not in the archive";
                   return decoded;
                 });
}

}  // namespace pelix3
