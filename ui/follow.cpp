#include "ui/follow.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "files/read_whole_file.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

class SystemClock final : public FollowClock {
  class EventLoopTimer final : public Timer {
   public:
    EventLoopTimer(bool singleShot, std::function<void()> fire) {
      timer_.setSingleShot(singleShot);
      QObject::connect(&timer_, &QTimer::timeout, std::move(fire));
    }
    void Start(std::chrono::milliseconds delay) override { timer_.start(delay); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

   private:
    QTimer timer_;
  };

 public:
  qint64 NowMs() const override { return QDateTime::currentMSecsSinceEpoch(); }
  std::unique_ptr<Timer> NewTimer(bool singleShot, std::function<void()> fire) override {
    return std::make_unique<EventLoopTimer>(singleShot, std::move(fire));
  }
};

}  // namespace

FollowClock& SystemFollowClock() {
  static SystemClock clock;  // holds no state of its own
  return clock;
}

LogFollower::LogFollower(Reload reload, FollowClock& clock, FollowIntervals intervals,
                         QObject* parent)
    : QObject(parent),
      reload_(std::move(reload)),
      clock_(clock),
      intervals_(intervals),
      poll_(clock.NewTimer(false, [this] { Check(); })),
      next_(clock.NewTimer(true, [this] { RunReload(); })) {
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollower::Check);
}

LogFollower::~LogFollower() = default;

ReloadedLog LogFollower::DecodeFollowed(Watched& log, FrameTable& table) {
  ReadOutcome file = ReadWholeFile(log.path);
  const qint64 size = static_cast<qint64>(file.text.size());
  const bool gone = !file.error.empty();
  // Grown again after it shrank (or came back after it vanished): a new
  // pass, read from its start.
  const bool refilled = log.shrunkTo && size > *log.shrunkTo;
  if (gone || (size < log.keptFileSize && !refilled)) {
    if (gone && log.keptFileSize == 0) return {DecodeSummary{.readError = file.error}, {}};
    log.shrunkTo = gone ? 0 : size;
    const bool vanished = gone && !QFileInfo::exists(FromLocal(log.path));
    return {.summary = DecodeLogText(log.keptText, table),
            .keptBecause = vanished ? std::string("vanished")
                           : gone   ? "could not be read: " + file.error
                                    : std::string("shrank")};
  }
  // A last line without its line feed is still being written, however long
  // the writer pauses: it is read with its line feed.
  const size_t lastFeed = file.text.rfind('\n');
  file.text.resize(lastFeed == std::string::npos ? 0 : lastFeed + 1);
  log.keptText = std::move(file.text);
  log.keptFileSize = size;
  log.shrunkTo.reset();
  DecodeSummary summary = DecodeLogText(log.keptText, table);
  summary.leftOutBytes = size - static_cast<qint64>(log.keptText.size());
  return {summary, {}};
}

LogFollower::Signature LogFollower::SignatureOf(const std::string& path) {
  const QFileInfo file(FromLocal(path));
  if (!file.exists()) return {};
  return {.exists = true,
          .size = file.size(),
          .modified = file.lastModified().toMSecsSinceEpoch(),
          .changed = file.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()};
}

void LogFollower::Follow(const std::vector<std::string>& logs) {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  next_->Stop();
  logs_.clear();
  for (const std::string& path : logs) {
    // What File/Open read: kept should the log vanish before the next reload.
    ReadOutcome file = ReadWholeFile(path);
    const auto size = static_cast<qint64>(file.text.size());
    logs_.push_back({.path = path,
                     .shown = SignatureOf(path),
                     .keptText = std::move(file.text),
                     .keptFileSize = size,
                     .shrunkTo = std::nullopt});
  }
  if (logs_.empty()) {
    poll_->Stop();
    return;
  }
  WatchExisting();
  poll_->Start(intervals_.poll);
}

void LogFollower::WatchExisting() {
  // The watcher lets go of a log that is removed or replaced; take up
  // whatever stands under the path now.
  const QStringList watched = watcher_.files();
  for (const Watched& log : logs_) {
    const QString path = FromLocal(log.path);
    if (!watched.contains(path) && QFileInfo::exists(path)) watcher_.addPath(path);
  }
}

void LogFollower::Check() {
  WatchExisting();
  const bool changed = std::any_of(logs_.cbegin(), logs_.cend(), [this](const Watched& log) {
    const Signature now = SignatureOf(log.path);
    return now != log.shown;
  });
  if (changed) Schedule();
}

void LogFollower::Schedule() {
  if (next_->IsActive()) return;
  const qint64 gap = intervals_.reloadGap.count();
  const qint64 since = lastReloadMs_ ? clock_.NowMs() - *lastReloadMs_ : gap;
  next_->Start(std::chrono::milliseconds(std::clamp<qint64>(gap - since, 0, gap)));
}

void LogFollower::ReloadNow() {
  next_->Stop();
  RunReload();
}

void LogFollower::RunReload() {
  // What each log was before it is read: a change while it is decoded shows
  // at the next check.
  std::vector<Signature> before;
  for (const Watched& log : logs_) before.push_back(SignatureOf(log.path));
  const bool ran = reload_([this](const std::string& path, FrameTable& table) -> ReloadedLog {
    const auto log = std::find_if(logs_.begin(), logs_.end(),
                                  [&path](const Watched& watched) { return watched.path == path; });
    // Not following: F5 reads a log as File/Open does.
    if (log == logs_.end()) return {DecodeLogFile(path, table), {}};
    return DecodeFollowed(*log, table);
  });
  if (!ran) {  // a command is running: tried again a gap after it
    if (IsFollowing()) next_->Start(intervals_.reloadGap);
    return;
  }
  lastReloadMs_ = clock_.NowMs();
  for (size_t i = 0; i < logs_.size(); ++i) logs_[i].shown = before[i];
}

}  // namespace pelix3
