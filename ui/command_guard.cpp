#include "ui/command_guard.h"

#include "files/error_reason.h"
#include "ui/local_path.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {

FailureText Stopped(const QString& command) {
  return [command](const QString& reason) { return command + " stopped: " + reason; };
}

QString CouldNotBeWritten(const QString& path, const QString& reason) {
  return path + " could not be written: " + reason;
}

QString CouldNotBeRead(const std::string& path, const std::string& reason) {
  return ShownPath(path) + " could not be read: " + QString::fromStdString(reason);
}

RunningCommand::RunningCommand(Session& session, WindowView& view)
    : session_(session), started_(!session.commandRunning) {
  if (started_)
    session_.commandRunning = true;
  else
    view.ShowStatus(QString::fromLatin1(kBusyText));
}

RunningCommand::~RunningCommand() {
  if (started_) session_.commandRunning = false;
}

bool RunGuarded(WindowView& view, const FailureText& failureText,
                const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (...) {
    // Saying so takes memory too. Should that fail as well, the status line
    // keeps its text: there is no other place to report in.
    try {
      view.ShowStatus(failureText(QString::fromStdString(CurrentExceptionReason())));
    } catch (...) {
    }
    return false;
  }
}

}  // namespace pelix3
