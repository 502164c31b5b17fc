#pragma once
// Keeps a failure inside the window command it happened in. Whatever a
// command throws (running out of memory, mostly) is caught here and named in
// the status line; the event loop never sees it and the program goes on.
// What the command finished before stays as it is: frames already decoded,
// export files already written. An export under way is dropped whole, since
// files are replaced only once complete.

#include <QString>
#include <functional>
#include <string>

namespace pelix3 {

struct Session;
class WindowView;

// The status text of a command refused because another is running.
// What a command that needs a log says before the first Open.
inline constexpr char kNoInputFile[] = "no input file";
inline constexpr char kBusyText[] = "Another command is running: try again when it has finished";

// "A command is running", held in the session for this object's life. Open
// and Snapshot let waiting events run, among them the operator's next
// command: that one is refused (Started() is false and the status line says
// kBusyText) rather than run inside the first.
class RunningCommand {
 public:
  RunningCommand(Session& session, WindowView& view);
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;
  bool Started() const { return started_; }

 private:
  Session& session_;
  bool started_;
};

// The status text for a failure, given its reason in English.
using FailureText = std::function<QString(const QString& reason)>;

// "<command> stopped: <reason>", for a failure that concerns no one file.
FailureText Stopped(const QString& command);

// "<path> could not be written: <reason>".
QString CouldNotBeWritten(const QString& path, const QString& reason);

// "<path> could not be read: <reason>": a log from which nothing was decoded.
QString CouldNotBeRead(const std::string& path, const std::string& reason);

// Runs command. True when it ended normally; false when something escaped
// it, which the status line then reports as failureText(reason).
bool RunGuarded(WindowView& view, const FailureText& failureText,
                const std::function<void()>& command);

}  // namespace pelix3
