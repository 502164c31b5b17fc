// The export commands: the CSV of all frames and the TLM report of the frame
// on screen, both beside the log, and the snapshot of the window.
#include "ui/export_commands.h"

#include <array>
#include <optional>
#include <string>

#include "export/csv_writer.h"
#include "export/export_beside_log.h"
#include "export/export_paths.h"
#include "export/tlm_report.h"
#include "ui/command_guard.h"
#include "ui/kept_texts.h"
#include "ui/local_path.h"
#include "ui/session.h"
#include "ui/snapshot.h"
#include "ui/window_view.h"

namespace pelix3 {

namespace {

// A failure of an export names the file it was to write; before any log was
// decoded there is none.
FailureText ExportFailure(const Session& session, const char* extension, const QString& command) {
  return [&session, extension, command](const QString& reason) {
    if (session.currentFile.empty()) return Stopped(command)(reason);
    return CouldNotBeWritten(ShownPath(ExportPath(session.currentFile, extension)), reason);
  };
}

// Why the panel shows no decoded frame at position k, or nothing when it
// does: past FrameCount the fields are empty, and a frame counted beyond the
// capacity has no values, so the fields still hold an earlier frame's.
std::optional<std::string> NoFrameShown(const FrameTable& table, int32_t k) {
  if (k < 1 || k > table.FrameCount()) return "no frame at position " + std::to_string(k);
  if (table.Entry(k) == nullptr) return "frame " + std::to_string(k) + " was not stored";
  return std::nullopt;
}

}  // namespace

void WriteCsvCommand(Session& session, WindowView& view) {
  const RunningCommand running(session, view);
  if (!running.Started()) return;
  RunGuarded(view, ExportFailure(session, ".csv", QStringLiteral("Write CSV File")), [&] {
    std::array<std::string, kChannelCount> captionTexts;
    ChannelCaptions captions;
    for (size_t i = 0; i < captions.size(); ++i) {
      captionTexts[i] = view.PanelTexts(static_cast<int>(i)).caption;
      captions[i] = captionTexts[i];
    }
    view.ShowStatus(ShownPath(
        WriteExportBesideLog(session.currentFile, ".csv",
                             BuildCsv(session.frameTable, captions, session.decimalPoint))));
  });
}

void WriteTlmCommand(Session& session, WindowView& view) {
  const RunningCommand running(session, view);
  if (!running.Started()) return;
  RunGuarded(view, ExportFailure(session, ".tlm", QStringLiteral("Write TLM File")), [&] {
    // A report of fields that show no frame would pass another frame's
    // values, or none, off as the frame on screen.
    if (const auto reason = NoFrameShown(session.frameTable, view.FramePosition())) {
      view.ShowStatus(ShownPath(ExportRefused(session.currentFile, ".tlm", *reason)));
      return;
    }
    std::array<ReportRow, kReportedChannelCount> rows;
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = view.PanelTexts(static_cast<int>(i));
    view.ShowStatus(ShownPath(WriteTlmFile(session.currentFile, rows)));
  });
}

void SnapshotCommand(Session& session, WindowView& view) {
  const RunningCommand running(session, view);
  if (!running.Started()) return;
  RunGuarded(view, Stopped(QStringLiteral("Snapshot")), [&] {
    const bool wasShown = view.IsShown();
    const QImage picture = view.CaptureClientArea();
    // File/Exit or the close box, chosen while the waiting events ran, ends
    // the program: nothing more is written or started.
    if (wasShown && !view.IsShown()) return;
    view.KeepSnapshot(picture);

    const SnapshotOutcome outcome =
        SaveSnapshot(picture, {session.currentFile, session.imageDir, session.programDir,
                               session.imageDirIsPicturesFolder});
    session.currentFile = outcome.currentFile;
    view.ShowStatus(outcome.status);
    if (outcome.result == SnapshotResult::ConverterMissing) {
      view.ShowInformation(QString::fromLatin1(kConverterMissingTitle),
                           QString::fromLatin1(KeptText::kConverterMissing));
    }
  });
}

}  // namespace pelix3
