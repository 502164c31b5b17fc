#pragma once
// Following the logs of the last Open while a receiver appends to them: the
// logs are watched, and a change brings a reload within a second, at most a
// few a second however fast lines arrive. A last line without its line feed
// is still being written and waits for it, however long the writer pauses.
// A log that vanishes or shrinks keeps the frames last read from it until
// it grows again; then it is read from its start. Off until asked; the
// window's designed commands never start it.

#include <QFileSystemWatcher>
#include <QObject>
#include <QtGlobal>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/open_command.h"

namespace pelix3 {

// Where the follower's time comes from: the wall clock, against which the
// logs' times are read, and its timers. The window runs on the system's;
// tests give one they advance by hand.
class FollowClock {
 public:
  class Timer {
   public:
    virtual ~Timer() = default;
    // Fires delay from now (again every delay unless single shot); a
    // started timer starts anew.
    virtual void Start(std::chrono::milliseconds delay) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
  };

  virtual ~FollowClock() = default;
  // Milliseconds since the epoch.
  virtual qint64 NowMs() const = 0;
  virtual std::unique_ptr<Timer> NewTimer(bool singleShot, std::function<void()> fire) = 0;
};

// The system's wall clock, with event-loop timers.
FollowClock& SystemFollowClock();

struct FollowIntervals {
  // At most four reloads a second, however fast lines arrive.
  std::chrono::milliseconds reloadGap{250};
  // The watcher tells of most changes at once; polling catches the rest (a
  // log made anew) within a second.
  std::chrono::milliseconds poll{500};
};

class LogFollower final : public QObject {
  Q_OBJECT

 public:
  // Runs one reload with decode; false when it cannot run now (a command is
  // running), so that it is tried again.
  using Reload = std::function<bool(const DecodeLog& decode)>;

  LogFollower(Reload reload, FollowClock& clock, FollowIntervals intervals, QObject* parent);
  ~LogFollower() override;

  // Watches logs from now on, taking them as the window shows them (as
  // File/Open read them); no logs stops following.
  void Follow(const std::vector<std::string>& logs);
  bool IsFollowing() const { return !logs_.empty(); }
  // One reload now, following or not.
  void ReloadNow();

 private:
  // What says that a log changed: a replaced log differs in its times.
  struct Signature {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;  // ms since the epoch
    qint64 changed = 0;   // the metadata's, ms since the epoch
    bool operator==(const Signature&) const = default;
  };
  struct Watched {
    std::string path;
    Signature shown;          // when the window last decoded it
    std::string keptText;     // the text the window's frames of it came from
    qint64 keptFileSize = 0;  // the log's size when keptText was read
    // The size it shrank to (0 when it vanished): once it grows past this,
    // it is read from its start again.
    std::optional<qint64> shrunkTo;
  };

  static Signature SignatureOf(const std::string& path);
  // Decodes a followed log for a reload: its ended lines, or the text last
  // read from it while it is gone or shorter than then.
  static ReloadedLog DecodeFollowed(Watched& log, FrameTable& table);
  // Compares every log with what the window shows; a difference asks for a
  // reload.
  void Check();
  void Schedule();
  void RunReload();
  void WatchExisting();

  Reload reload_;
  FollowClock& clock_;
  const FollowIntervals intervals_;
  std::vector<Watched> logs_;
  QFileSystemWatcher watcher_;
  std::unique_ptr<FollowClock::Timer> poll_;  // notices what the watcher cannot
  std::unique_ptr<FollowClock::Timer> next_;  // single shot: the next reload, a gap after the last
  std::optional<qint64> lastReloadMs_;        // absent before the first reload
};

}  // namespace pelix3
