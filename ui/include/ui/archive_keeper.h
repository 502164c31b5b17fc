#pragma once
// Keeps every log the window has shown in the mission archive. Adding reads
// and decodes the log again and writes the archive, so it runs on a thread of
// its own after the window has been refreshed; the window never waits for it.
// The worker gets copies of the paths and never sees the Session. Logs handed
// over while an add runs are added after it, the latest batch only.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "limits/limits_file.h"
#include "ui/pass_levels.h"

namespace pelix3 {

// Adds logs to the archive at archivePath, creating its folder and file when
// missing. Logs that cannot be read or hold no frame add nothing (the window
// has said so already). Returns why adding failed, in English; empty when
// every log was added or already kept.
QString AddLogsToArchive(const std::string& archivePath, const std::vector<std::string>& logs);

// Every pass's levels under a limits file, as a count hands them over.
struct PassLevelCount {
  std::shared_ptr<const MissionPassLevels> levels;  // null when they could not be read
  QString failure;                                  // why not, in English
};

// Brings the limit counts of the archive at archivePath up to date under
// limits (where it may be written; a read-only one is counted as it is read)
// and reads every pass's levels. onProgress(counted, toCount) follows a
// recount; once wanted() turns false the count stops (the passes counted so
// far stay stored) and nothing is returned.
std::optional<PassLevelCount> CountPassLevels(
    const std::string& archivePath, const LimitsFile& limits,
    const std::function<void(int64_t counted, int64_t toCount)>& onProgress,
    const std::function<bool()>& wanted);

class ArchiveKeeper final : public QObject {
  Q_OBJECT

 public:
  // An empty archivePath keeps nothing.
  explicit ArchiveKeeper(std::string archivePath, QObject* parent = nullptr);
  // Waits for the add that runs.
  ~ArchiveKeeper() override;

  const std::string& ArchivePath() const { return archivePath_; }
  // Adds logs after what is being added; returns at once.
  void Keep(std::vector<std::string> logs);
  // Counts the passes' levels under limits (CountPassLevels) after what is
  // being added; returns at once. onProgress and onCounted run on the
  // window's thread. A later call, StopCounting or the keeper's end stops
  // the count before it, whose callbacks then never run.
  void CountLimits(const LimitsFile& limits,
                   std::function<void(qint64 counted, qint64 toCount)> onProgress,
                   std::function<void(const PassLevelCount&)> onCounted);
  void StopCounting();

 signals:
  // An add ended, on the window's thread; failure says why it failed, empty
  // when it did not.
  void Added(const QString& failure);

 private:
  void StartNext();

  std::string archivePath_;
  std::optional<std::vector<std::string>> waiting_;
  bool adding_ = false;
  std::atomic<uint64_t> latestCount_ = 0;  // the count asked last; the others stop
  QThreadPool worker_;                     // one thread: one add at a time
};

}  // namespace pelix3
