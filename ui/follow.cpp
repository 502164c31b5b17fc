#include "ui/follow.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>

#include "ui/local_path.h"

namespace pelix3 {
namespace {

// At most four reloads a second, however fast lines arrive.
constexpr int kReloadGapMs = 250;
// The watcher tells of most changes at once; this catches the rest within
// a second.
constexpr int kPollMs = 500;

bool QuietSince(qint64 modifiedMs) {
  return QDateTime::currentMSecsSinceEpoch() - modifiedMs >= QuietTime.count();
}

}  // namespace

DecodeSummary DecodeWrittenLines(const std::string& path, FrameTable& table) {
  const QFileInfo file(FromLocal(path));
  const bool quiet = !file.exists() || QuietSince(file.lastModified().toMSecsSinceEpoch());
  return DecodeLogFile(path, table, quiet ? UnendedLastLine::Decoded : UnendedLastLine::LeftOut);
}

LogFollower::LogFollower(Reload reload, QObject* parent)
    : QObject(parent), reload_(std::move(reload)) {
  poll_.setInterval(kPollMs);
  next_.setSingleShot(true);
  connect(&poll_, &QTimer::timeout, this, &LogFollower::Check);
  connect(&next_, &QTimer::timeout, this, &LogFollower::RunReload);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollower::Check);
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
  next_.stop();
  logs_.clear();
  for (const std::string& path : logs) logs_.push_back({.path = path, .shown = SignatureOf(path)});
  if (logs_.empty()) {
    poll_.stop();
    return;
  }
  WatchExisting();
  poll_.start();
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
  const bool changed = std::any_of(logs_.cbegin(), logs_.cend(), [](const Watched& log) {
    const Signature now = SignatureOf(log.path);
    return now != log.shown || (log.heldBack && QuietSince(now.modified));
  });
  if (changed) Schedule();
}

void LogFollower::Schedule() {
  if (next_.isActive()) return;
  const qint64 since = sinceReload_.isValid() ? sinceReload_.elapsed() : kReloadGapMs;
  next_.start(static_cast<int>(std::max<qint64>(0, kReloadGapMs - since)));
}

void LogFollower::ReloadNow() {
  next_.stop();
  RunReload();
}

void LogFollower::RunReload() {
  // What each log was before it is read: a change while it is decoded shows
  // at the next check.
  std::vector<Signature> before;
  for (const Watched& log : logs_) before.push_back(SignatureOf(log.path));
  std::vector<std::string> heldBack;
  const bool ran = reload_([&heldBack](const std::string& path, FrameTable& table) {
    DecodeSummary summary = DecodeWrittenLines(path, table);
    if (summary.leftOutBytes > 0) heldBack.push_back(path);
    return summary;
  });
  if (!ran) {  // File/Open is running: once it is done, Follow takes its logs
    if (IsFollowing()) next_.start(kReloadGapMs);
    return;
  }
  sinceReload_.start();
  for (size_t i = 0; i < logs_.size(); ++i) {
    logs_[i].shown = before[i];
    logs_[i].heldBack =
        std::find(heldBack.cbegin(), heldBack.cend(), logs_[i].path) != heldBack.cend();
  }
}

}  // namespace pelix3
