/*
 * Adds decoded logs to a mission archive and counts the limit levels of each pass. Both jobs run
 * on one worker thread, so archive work never runs concurrently. Keep holds at most one waiting
 * batch of logs, and each batch starts only after the previous one has reported back on the
 * keeper's thread. Each CountLimits request gets a number from an increasing counter. A later
 * request, or StopCounting, raises the counter, which abandons the older count and drops its
 * reports when they arrive. The destructor stops counting and waits for the worker to finish its
 * task.
 */
#include "ui/archive_keeper.h"

#include <QMetaObject>
#include <exception>
#include <filesystem>

#include "archive/mission_archive.h"
#include "archive/pass_record.h"
#include "files/error_reason.h"

namespace pelix3 {

QString AddLogsToArchive(const std::string& archivePath, const std::vector<std::string>& logs) {
  try {
    // Missing parent folders are made. A bare file name has no folder part, and then this step is
    // skipped, with error left clear.
    const std::filesystem::path folder = std::filesystem::path(archivePath).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error)
      return QString::fromStdString(folder.string() + " could not be made: " + error.message());
    MissionArchive::OpenOutcome opened =
        MissionArchive::Open(archivePath, ArchiveAccess::ReadWrite);
    if (!opened.archive) return QString::fromStdString(opened.error);
    for (const std::string& log : logs) {
      const PassRecord record = ReadPassRecord(log);
      // Logs that yield no frames are skipped.
      if (record.frameCount == 0) continue;
      const AddOutcome outcome = opened.archive->Add(record);
      // Any result other than Failed moves on to the next log. The first failure stops the batch,
      // and logs added before it stay in the archive.
      if (outcome.result == AddResult::Failed) return QString::fromStdString(outcome.error);
    }
    return {};
  } catch (...) {
    return QString::fromStdString(CurrentExceptionReason());
  }
}

std::optional<PassLevelCount> CountPassLevels(
    const std::string& archivePath, const LimitsFile& limits,
    const std::function<void(int64_t counted, int64_t toCount)>& onProgress,
    const std::function<bool()>& wanted) {
  // Thrown from the per-pass callback to unwind out of ForEachPassLimitCounts once the count is no
  // longer wanted. It is caught below as nullopt, which is kept apart from a failure.
  struct Stopped {};
  try {
    // Counting never makes an archive.
    if (!std::filesystem::exists(archivePath))
      return PassLevelCount{.levels = std::make_shared<MissionPassLevels>(), .failure = {}};
    MissionArchive::OpenOutcome opened =
        MissionArchive::Open(archivePath, ArchiveAccess::ReadWrite);
    if (opened.archive) {
      // A failure to store the counts leaves them to be counted as they are read.
      opened.archive->UpdateLimitCounts(limits, [&](int64_t counted, int64_t toCount) {
        if (onProgress) onProgress(counted, toCount);
        return wanted();
      });
    } else {
      // If the archive cannot be opened for writing, the counts are read without being stored.
      // Only a failure of this read-only open is reported.
      opened = MissionArchive::Open(archivePath, ArchiveAccess::ReadOnly);
      if (!opened.archive)
        return PassLevelCount{.levels = nullptr, .failure = QString::fromStdString(opened.error)};
    }
    auto levels = std::make_shared<MissionPassLevels>();
    opened.archive->ForEachPassLimitCounts(limits, [&](const PassLimitCounts& counts) {
      // Checked before each pass, so a count that has been superseded ends early.
      if (!wanted()) throw Stopped{};
      // Only passes with at least one red or yellow frame get an entry; the other passes are left
      // out of the map.
      if (counts.redFrames + counts.yellowFrames > 0)
        levels->emplace(counts.pass, LevelsOfPass(counts));
    });
    return PassLevelCount{.levels = std::move(levels), .failure = {}};
  } catch (const Stopped&) {
    return std::nullopt;
  } catch (...) {
    return PassLevelCount{.levels = nullptr,
                          .failure = QString::fromStdString(CurrentExceptionReason())};
  }
}

ArchiveKeeper::ArchiveKeeper(std::string archivePath, QObject* parent)
    : QObject(parent), archivePath_(std::move(archivePath)) {
  // A single thread, so adding and counting run one after the other, never at the same time.
  worker_.setMaxThreadCount(1);
}

ArchiveKeeper::~ArchiveKeeper() {
  // Raising the counter makes a running count stop at its next check; waitForDone then blocks
  // until the current task ends.
  StopCounting();
  worker_.waitForDone();
}

void ArchiveKeeper::Keep(std::vector<std::string> logs) {
  if (archivePath_.empty() || logs.empty()) return;
  // A batch that is still waiting is replaced by the new one, not merged with it.
  waiting_ = std::move(logs);
  if (!adding_) StartNext();
}

void ArchiveKeeper::CountLimits(const LimitsFile& limits,
                                std::function<void(qint64 counted, qint64 toCount)> onProgress,
                                std::function<void(const PassLevelCount&)> onCounted) {
  // The counter is raised even when there is no archive, so any earlier count is abandoned in
  // either case.
  const uint64_t count = ++latestCount_;
  if (archivePath_.empty()) return;
  const auto wanted = [this, count] { return latestCount_ == count; };
  worker_.start([this, wanted, limits, archivePath = archivePath_,
                 onProgress = std::move(onProgress), onCounted = std::move(onCounted)] {
    if (!wanted()) return;  // a later count was asked before this one started
    // Each report goes back to the window's thread and is dropped there
    // should the count have been stopped meanwhile.
    const auto report = [this, wanted](std::function<void()> call) {
      // The functor is queued to the keeper's thread. If the keeper is destroyed before the
      // functor runs, Qt drops it.
      QMetaObject::invokeMethod(
          this,
          [wanted, call = std::move(call)] {
            if (wanted()) call();
          },
          Qt::QueuedConnection);
    };
    // The progress callback runs on the worker thread, and each call becomes its own queued
    // report.
    const std::optional<PassLevelCount> counted = CountPassLevels(
        archivePath, limits,
        [&](int64_t done, int64_t toCount) {
          if (onProgress) report([onProgress, done, toCount] { onProgress(done, toCount); });
        },
        wanted);
    // A stopped count (nullopt) reports nothing; a finished one is copied into the queued call.
    if (counted) report([onCounted, counted = *counted] { onCounted(counted); });
  });
}

void ArchiveKeeper::StopCounting() {
  ++latestCount_;
}

void ArchiveKeeper::StartNext() {
  // With nothing waiting, adding_ stays false, so the next Keep starts its batch at once.
  if (!waiting_) return;
  adding_ = true;
  // The logs are moved into the task; the reset below then empties waiting_, so a later Keep finds
  // nothing waiting.
  worker_.start([this, archivePath = archivePath_, logs = std::move(*waiting_)] {
    const QString failure = AddLogsToArchive(archivePath, logs);
    // Back on the window's thread; dropped should the keeper be gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, failure] {
          adding_ = false;
          emit Added(failure);
          // Starts any batch that arrived while this one was running.
          StartNext();
        },
        Qt::QueuedConnection);
  });
  waiting_.reset();
}

}  // namespace pelix3
