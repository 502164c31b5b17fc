#include "ui/open_command.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <functional>
#include <optional>

#include "decoder/log_decoder.h"
#include "ui/dialog_selection.h"
#include "ui/local_path.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {
namespace {

const QString kApplicationTitle = QStringLiteral("Pelix-3 Telemetry Decoder");
const QString kTooManyFiles = QStringLiteral("Es wurden zu viele Dateien ausgewählt!");

// What the command decodes: a new choice of logs, or, when the dialog was
// cancelled, the last accepted choice again; a refused choice decodes nothing.
struct LogChoice {
  bool refused = false;
  std::optional<std::vector<std::string>> logs;  // absent: the last accepted choice
};

LogChoice ChooseInDialog(WindowView& view) {
  const FileChoice choice = view.ChooseLogFiles();
  if (choice.cancelled) return {};
  const QString text = DialogReturnText(choice);
  if (text.size() > DialogTextCapacity) {
    view.ShowMessage(kApplicationTitle, kTooManyFiles);
    return {.refused = true, .logs = std::nullopt};
  }
  std::vector<std::string> logs;
  for (const QString& path : SplitDialogReturnText(text)) logs.push_back(LocalPath(path));
  return {.logs = std::move(logs)};
}

// The command, with choose in the place of the dialog.
void Open(Session& session, WindowView& view, const std::function<LogChoice()>& choose) {
  // The command lets waiting events run between files; an Open chosen then
  // is refused rather than run inside this one.
  if (session.opening) return;
  session.opening = true;
  const auto done = qScopeGuard([&session] { session.opening = false; });

  view.InitChannelCaptions();
  view.ClearValueFields();
  session.frameTable.ResetCount();

  LogChoice choice = choose();
  if (choice.refused) return;
  if (choice.logs) {  // a cancel decodes the last accepted choice again
    session.logs = std::move(*choice.logs);
    view.ShowLogList(session.logs);
  }

  const size_t count = session.logs.size();
  for (size_t i = 0; i < count && !session.exiting; ++i) {
    // The path decoded is the list's own: a snapshot taken during the pause
    // below may shorten CurrentFile, which must not send us to another file.
    const std::string path = session.logs[i];
    session.currentFile = path;
    view.ShowStatus(FromLocal(path));
    // The busy pointer is set before the pause so that the pause also
    // carries it to the screen; decoding itself lets no events through.
    view.ShowBusy();
    QCoreApplication::processEvents();  // repaint the status line; waiting commands run
    if (session.exiting) break;
    DecodeLogFile(path, session.frameTable);
    view.RefreshAfterDecode();
  }

  // Frames past the capacity are counted but not kept: say so.
  const int32_t notStored = session.frameTable.FrameCount() - FrameCapacity;
  if (notStored > 0) {
    view.ShowStatus(QCoreApplication::translate("pelix3::Form1",
                                                "%1 of %2 frames were not stored: the capacity "
                                                "is %3 frames")
                        .arg(notStored)
                        .arg(session.frameTable.FrameCount())
                        .arg(FrameCapacity));
  }
}

}  // namespace

void OpenCommand(Session& session, WindowView& view) {
  Open(session, view, [&view] { return ChooseInDialog(view); });
}

void OpenLogFiles(Session& session, WindowView& view, const std::vector<std::string>& logs) {
  Open(session, view, [&logs] { return LogChoice{.logs = logs}; });
}

}  // namespace pelix3
