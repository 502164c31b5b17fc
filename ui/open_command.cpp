#include "ui/open_command.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include "decoder/log_decoder.h"
#include "ui/dialog_selection.h"
#include "ui/local_path.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {
namespace {

const QString kApplicationTitle = QStringLiteral("Pelix-3 Telemetry Decoder");
const QString kTooManyFiles = QStringLiteral("Es wurden zu viele Dateien ausgewählt!");

}  // namespace

void OpenCommand(Session& session, WindowView& view) {
  // The command lets waiting events run between files; an Open chosen then
  // is refused rather than run inside this one.
  if (session.opening) return;
  session.opening = true;
  const auto done = qScopeGuard([&session] { session.opening = false; });

  view.InitChannelCaptions();
  view.ClearValueFields();
  session.frameTable.ResetCount();

  const FileChoice choice = view.ChooseLogFiles();
  if (!choice.cancelled) {  // a cancel decodes the last accepted choice again
    const QString text = DialogReturnText(choice);
    if (text.size() > DialogTextCapacity) {
      view.ShowMessage(kApplicationTitle, kTooManyFiles);
      return;
    }
    session.logs.clear();
    for (const QString& path : SplitDialogReturnText(text)) session.logs.push_back(LocalPath(path));
    view.ShowLogList(session.logs);
  }

  const size_t count = session.logs.size();
  QString shownPath;  // the status line's path, which the note below keeps
  for (size_t i = 0; i < count && !session.exiting; ++i) {
    // The path decoded is the list's own: a snapshot taken during the pause
    // below may shorten CurrentFile, which must not send us to another file.
    const std::string path = session.logs[i];
    session.currentFile = path;
    shownPath = FromLocal(path);
    view.ShowStatus(shownPath);
    // The busy pointer is set before the pause so that the pause also
    // carries it to the screen; decoding itself lets no events through.
    view.ShowBusy();
    QCoreApplication::processEvents();  // repaint the status line; waiting commands run
    if (session.exiting) break;
    DecodeLogFile(path, session.frameTable);
    view.RefreshAfterDecode();
  }

  // Frames past the capacity are counted but not kept: say so after the path.
  const int32_t notStored = session.frameTable.FrameCount() - FrameCapacity;
  if (notStored > 0) {
    view.ShowStatus(QCoreApplication::translate("pelix3::Form1",
                                                "%1 - %2 of %3 frames were not stored: the "
                                                "capacity is %4 frames")
                        .arg(shownPath)
                        .arg(notStored)
                        .arg(session.frameTable.FrameCount())
                        .arg(FrameCapacity));
  }
}

}  // namespace pelix3
