#include "ui/open_command.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>
#include <utility>

#include "decoder/log_decoder.h"
#include "ui/command_guard.h"
#include "ui/dialog_selection.h"
#include "ui/kept_texts.h"
#include "ui/local_path.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {
namespace {

const QString kApplicationTitle = QStringLiteral("Pelix-3 Telemetry Decoder");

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
  if (text.size() > kDialogTextCapacity) {
    view.ShowMessage(kApplicationTitle, QString::fromUtf8(KeptText::kTooManyFiles));
    return {.refused = true, .logs = std::nullopt};
  }
  std::vector<std::string> logs;
  for (const QString& path : SplitDialogReturnText(text)) logs.push_back(LocalPath(path));
  return {.logs = std::move(logs)};
}

// What a reload keeps of the window it finds.
struct Reload {
  int channel = 0;           // stays selected
  bool toLastFrame = false;  // the scroll bar stood on the last frame
};

// How a reload credits one log with its frames: "<log>: 40 frames, +2".
QString ReloadedLogStatus(const std::string& path, const ReloadedLog& log, int32_t frames,
                          int32_t framesBefore) {
  const QString name = ShownPath(path);
  if (!log.summary.readError.empty()) return CouldNotBeRead(path, log.summary.readError);
  // One pass, so that a "%" in the path is never taken for a place.
  if (!log.keptBecause.empty()) {
    return QStringLiteral("%1 %2; showing the last frames read: %3 frames")
        .arg(name, QString::fromStdString(log.keptBecause), QString::number(frames));
  }
  const int32_t arrived = frames - framesBefore;
  return QStringLiteral("%1: %2 frames, %3%4")
      .arg(name, QString::number(frames), arrived < 0 ? QString() : QStringLiteral("+"),
           QString::number(arrived));
}

// The note after the status text of an Open that left some logs unread:
// "2 of 3 logs read; missing.log: no such file or directory".
QString UnreadLogsNote(size_t logCount, const QStringList& unread) {
  return QStringLiteral("%1 of %2 logs read; %3")
      .arg(QString::number(logCount - static_cast<size_t>(unread.size())),
           QString::number(logCount), unread.join(QStringLiteral("; ")));
}

QString FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return ShownPath(slash == std::string::npos ? path : path.substr(slash + 1));
}

QString LowerFirst(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toLower();
  return text;
}

// The command, with choose in the place of the dialog; with reload, the
// command's pass over its last logs as a reload runs it.
void Open(Session& session, WindowView& view, const std::function<LogChoice()>& choose,
          const DecodeLog& decode, const Reload* reload = nullptr) {
  // The command lets waiting events run between files; a command chosen
  // then is refused rather than run inside this one.
  const RunningCommand running(session, view);
  if (!running.Started()) return;

  const FailureText stopped = Stopped(QStringLiteral("Open"));
  const auto refresh = [&view, reload] {
    if (reload)
      view.RefreshAfterReload(reload->channel, reload->toLastFrame);
    else
      view.RefreshAfterDecode();
  };
  bool decoding = false;
  const bool ended = RunGuarded(view, stopped, [&] {
    view.InitChannelCaptions();
    view.ClearValueFields();
    session.frameTable.ResetCount();
    session.logEnds.clear();

    LogChoice choice = choose();
    if (choice.refused) return;
    if (choice.logs) {  // a cancel decodes the last accepted choice again
      session.logs = std::move(*choice.logs);
      view.ShowLogList(session.logs);
    }

    const size_t count = session.logs.size();
    const std::vector<int32_t> framesBefore = std::exchange(session.logFrames, {});
    QString shownStatus;       // the status line's text for the last log, which the notes keep
    QStringList reloadStatus;  // a reload credits each log with its frames
    QStringList unread;        // "<name>: <reason>" of each log that could not be read
    for (size_t i = 0; i < count && !session.exiting; ++i) {
      // The path decoded is the list's own: a snapshot taken during the pause
      // below may shorten CurrentFile, which must not send us to another file.
      const std::string path = session.logs[i];
      session.currentFile = path;
      shownStatus = ShownPath(path);
      view.ShowStatus(shownStatus);
      // The busy pointer is set before the pause so that the pause also
      // carries it to the screen; decoding itself lets no events through.
      decoding = true;
      view.ShowBusy();
      // A reload makes no pause: the window does not paint during it, and a
      // command run in the middle would find the frames half read again.
      if (!reload) QCoreApplication::processEvents();  // repaint; waiting commands run
      if (session.exiting) break;
      // A log that cannot be read adds no frames; the next one is decoded.
      const int32_t framesAtStart = session.frameTable.FrameCount();
      const ReloadedLog log = decode(path, session.frameTable);
      const int32_t frames = session.frameTable.FrameCount() - framesAtStart;
      session.logFrames.push_back(frames);
      if (!log.summary.readError.empty()) {
        shownStatus = CouldNotBeRead(path, log.summary.readError);
        view.ShowStatus(shownStatus);
        unread << FileNameOf(path) + QStringLiteral(": ") +
                      LowerFirst(QString::fromStdString(log.summary.readError));
      }
      if (reload) {
        reloadStatus << ReloadedLogStatus(path, log, frames,
                                          i < framesBefore.size() ? framesBefore[i] : 0);
      }
      session.logEnds.push_back(session.frameTable.FrameCount());
      refresh();
    }
    if (reload) {
      shownStatus = reloadStatus.join(QStringLiteral("; ")) + QStringLiteral(" at ") +
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    } else {
      if (count > 1 && !unread.isEmpty())
        shownStatus += QStringLiteral("; ") + UnreadLogsNote(count, unread);
      if (count > 0 && session.frameTable.FrameCount() == 0)
        shownStatus += QStringLiteral("; no frames found");
    }
    if (!shownStatus.isEmpty()) view.ShowStatus(shownStatus);

    // Frames past the capacity are counted but not kept: say so after what
    // the status line says of the last log.
    const int32_t notStored = session.frameTable.FrameCount() - kFrameCapacity;
    if (notStored > 0) {
      view.ShowStatus(QCoreApplication::translate("pelix3::DecoderWindow",
                                                  "%1 - %2 of %3 frames were not stored: the "
                                                  "capacity is %4 frames")
                          .arg(shownStatus, QString::number(notStored),
                               QString::number(session.frameTable.FrameCount()),
                               QString::number(kFrameCapacity)));
    }
  });
  // Stopped part way through the files: the window shows the frames decoded
  // so far, and the refresh takes the busy pointer away. Should the refresh
  // fail as well, the status line reports that failure instead.
  if (!ended && decoding) RunGuarded(view, stopped, refresh);
}

ReloadedLog DecodeWholeLog(const std::string& path, FrameTable& table) {
  return {DecodeLogFile(path, table), {}};
}

}  // namespace

void OpenCommand(Session& session, WindowView& view) {
  Open(
      session, view, [&view] { return ChooseInDialog(view); }, DecodeWholeLog);
}

void OpenLogFiles(Session& session, WindowView& view, const std::vector<std::string>& logs) {
  Open(
      session, view, [&logs] { return LogChoice{.logs = logs}; }, DecodeWholeLog);
}

void OpenDecodedLog(Session& session, WindowView& view, const std::string& log,
                    const DecodeLog& decode) {
  Open(
      session, view, [&log] { return LogChoice{.logs = std::vector<std::string>{log}}; }, decode);
}

bool ReloadLogs(Session& session, WindowView& view, const DecodeLog& decode) {
  if (session.commandRunning || session.exiting || session.logs.empty()) return false;
  const Reload reload{.channel = session.selectedChannel,
                      .toLastFrame = view.FramePosition() >= session.frameTable.FrameCount()};
  // The pass of a cancelled dialog: the last logs again, from frame 1.
  Open(
      session, view, [] { return LogChoice{}; }, decode, &reload);
  return true;
}

}  // namespace pelix3
