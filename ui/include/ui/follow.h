#pragma once
// Following the logs of the last Open while a receiver appends to them: the
// logs are watched, and a change brings a reload within a second, at most a
// few a second however fast lines arrive. A last line without its line feed
// is still being written and waits for it, unless its log has been quiet
// for QuietTime. Off until asked; the window's designed commands never start
// it.

#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "ui/open_command.h"

namespace pelix3 {

// A log unchanged for this long is written whole, even without a last line feed.
inline constexpr std::chrono::milliseconds QuietTime{2000};

// Decodes path for a reload: an unended last line is left out while the log
// changed within the last QuietTime.
DecodeSummary DecodeWrittenLines(const std::string& path, FrameTable& table);

class LogFollower final : public QObject {
  Q_OBJECT

 public:
  // Runs one reload with decode; false when it cannot run now (File/Open is
  // running), so that it is tried again.
  using Reload = std::function<bool(const DecodeLog& decode)>;

  LogFollower(Reload reload, QObject* parent);

  // Watches logs from now on, taking them as the window shows them; no logs
  // stops following.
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
    Signature shown;        // when the window last decoded it
    bool heldBack = false;  // an unended last line was left out then
  };

  static Signature SignatureOf(const std::string& path);
  // Compares every log with what the window shows; a difference, or an
  // unended last line now quiet, asks for a reload.
  void Check();
  void Schedule();
  void RunReload();
  void WatchExisting();

  Reload reload_;
  std::vector<Watched> logs_;
  QFileSystemWatcher watcher_;
  QTimer poll_;                // notices what the watcher cannot: a log made anew, a quiet one
  QTimer next_;                // single shot: the next reload, a gap after the last
  QElapsedTimer sinceReload_;  // invalid before the first reload
};

}  // namespace pelix3
