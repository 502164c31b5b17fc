#include "ui/follow.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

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

bool LogFollower::QuietSince(qint64 modifiedMs) const {
  return clock_.NowMs() - modifiedMs >= intervals_.quiet.count();
}

DecodeSummary LogFollower::DecodeWrittenLines(const std::string& path, FrameTable& table) const {
  const QFileInfo file(FromLocal(path));
  const bool quiet = !file.exists() || QuietSince(file.lastModified().toMSecsSinceEpoch());
  return DecodeLogFile(path, table, quiet ? UnendedLastLine::Decoded : UnendedLastLine::LeftOut);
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
  for (const std::string& path : logs) logs_.push_back({.path = path, .shown = SignatureOf(path)});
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
    return now != log.shown || (log.heldBack && QuietSince(now.modified));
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
  std::vector<std::string> heldBack;
  const bool ran = reload_([this, &heldBack](const std::string& path, FrameTable& table) {
    DecodeSummary summary = DecodeWrittenLines(path, table);
    if (summary.leftOutBytes > 0) heldBack.push_back(path);
    return summary;
  });
  if (!ran) {  // a command is running: tried again a gap after it
    if (IsFollowing()) next_->Start(intervals_.reloadGap);
    return;
  }
  lastReloadMs_ = clock_.NowMs();
  for (size_t i = 0; i < logs_.size(); ++i) {
    logs_[i].shown = before[i];
    logs_[i].heldBack =
        std::find(heldBack.cbegin(), heldBack.cend(), logs_[i].path) != heldBack.cend();
  }
}

}  // namespace pelix3
