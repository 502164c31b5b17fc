// The export commands: the CSV of all frames and the TLM report of the frame
// on screen, both beside the log, and the snapshot of the window.
#include "ui/export_commands.h"

#include <array>
#include <string>

#include "export/csv_writer.h"
#include "export/export_beside_log.h"
#include "export/tlm_report.h"
#include "ui/local_path.h"
#include "ui/session.h"
#include "ui/snapshot.h"
#include "ui/window_view.h"

namespace pelix3 {

void WriteCsvCommand(const Session& session, WindowView& view) {
  std::array<std::string, ChannelCount> captionTexts;
  ChannelCaptions captions;
  for (size_t i = 0; i < captions.size(); ++i) {
    captionTexts[i] = view.PanelTexts(static_cast<int>(i)).caption;
    captions[i] = captionTexts[i];
  }
  view.ShowStatus(FromLocal(WriteExportBesideLog(
      session.currentFile, ".csv", BuildCsv(session.frameTable, captions, session.decimalPoint))));
}

void WriteTlmCommand(const Session& session, WindowView& view) {
  std::array<ReportRow, ReportedChannelCount> rows;
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = view.PanelTexts(static_cast<int>(i));
  view.ShowStatus(FromLocal(WriteTlmFile(session.currentFile, rows)));
}

void SnapshotCommand(Session& session, WindowView& view) {
  const bool wasShown = view.IsShown();
  const QImage picture = view.CaptureClientArea();
  // File/Exit or the close box, chosen while the waiting events ran, ends
  // the program: nothing more is written or started.
  if (wasShown && !view.IsShown()) return;
  view.KeepSnapshot(picture);

  // CurrentFile is read only now: an Open that ran meanwhile has set it.
  const SnapshotOutcome outcome =
      SaveSnapshot(picture, {FromLocal(session.currentFile), FromLocal(session.imageDir),
                             FromLocal(session.programDir), session.imageDirIsPicturesFolder});
  session.currentFile = LocalPath(outcome.currentFile);
  view.ShowStatus(outcome.status);
  if (outcome.result == SnapshotResult::ConverterMissing) {
    view.ShowInformation(QString::fromLatin1(ConverterMissingTitle),
                         QString::fromLatin1(ConverterMissingText));
  }
}

}  // namespace pelix3
