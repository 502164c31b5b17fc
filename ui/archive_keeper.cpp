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
      if (record.frameCount == 0) continue;
      const AddOutcome outcome = opened.archive->Add(record);
      if (outcome.result == AddResult::Failed) return QString::fromStdString(outcome.error);
    }
    return {};
  } catch (...) {
    return QString::fromStdString(CurrentExceptionReason());
  }
}

ArchiveKeeper::ArchiveKeeper(std::string archivePath, QObject* parent)
    : QObject(parent), archivePath_(std::move(archivePath)) {
  worker_.setMaxThreadCount(1);
}

ArchiveKeeper::~ArchiveKeeper() {
  worker_.waitForDone();
}

void ArchiveKeeper::Keep(std::vector<std::string> logs) {
  if (archivePath_.empty() || logs.empty()) return;
  waiting_ = std::move(logs);
  if (!adding_) StartNext();
}

void ArchiveKeeper::StartNext() {
  if (!waiting_) return;
  adding_ = true;
  worker_.start([this, archivePath = archivePath_, logs = std::move(*waiting_)] {
    const QString failure = AddLogsToArchive(archivePath, logs);
    // Back on the window's thread; dropped should the keeper be gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, failure] {
          adding_ = false;
          emit Added(failure);
          StartNext();
        },
        Qt::QueuedConnection);
  });
  waiting_.reset();
}

}  // namespace pelix3
