#pragma once
// Keeps every log the window has shown in the mission archive. Adding reads
// and decodes the log again and writes the archive, so it runs on a thread of
// its own after the window has been refreshed; the window never waits for it.
// The worker gets copies of the paths and never sees the Session. Logs handed
// over while an add runs are added after it, the latest batch only.

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>
#include <string>
#include <vector>

namespace pelix3 {

// Adds logs to the archive at archivePath, creating its folder and file when
// missing. Logs that cannot be read or hold no frame add nothing (the window
// has said so already). Returns why adding failed, in English; empty when
// every log was added or already kept.
QString AddLogsToArchive(const std::string& archivePath, const std::vector<std::string>& logs);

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

 signals:
  // An add ended, on the window's thread; failure says why it failed, empty
  // when it did not.
  void Added(const QString& failure);

 private:
  void StartNext();

  std::string archivePath_;
  std::optional<std::vector<std::string>> waiting_;
  bool adding_ = false;
  QThreadPool worker_;  // one thread: one add at a time
};

}  // namespace pelix3
