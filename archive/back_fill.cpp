#include "archive/back_fill.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace pelix3 {
namespace {

// The decoded logs between the workers and the writer: log i may be decoded
// only while fewer than `window` logs before it wait to be stored.
class DecodedLogs {
 public:
  DecodedLogs(size_t count, size_t window) : count_(count), window_(window), ready_(window) {}

  // The next log for a worker to decode, or nullopt when all are taken.
  std::optional<size_t> Take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return next_ >= count_ || next_ < stored_ + window_; });
    if (next_ >= count_) return std::nullopt;
    return next_++;
  }

  void Put(size_t index, PassRecord record) {
    std::lock_guard lock(mutex_);
    ready_[index - stored_] = std::move(record);
    changed_.notify_all();
  }

  // Hands out no more logs, so that the workers end.
  void Stop() {
    std::lock_guard lock(mutex_);
    next_ = count_;
    changed_.notify_all();
  }

  // Waits for log `stored_` and hands it over.
  PassRecord Next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return ready_.front().has_value(); });
    PassRecord record = std::move(*ready_.front());
    ready_.pop_front();
    ready_.emplace_back();
    ++stored_;
    changed_.notify_all();
    return record;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  const size_t count_;
  const size_t window_;
  size_t next_ = 0;    // the next log to hand to a worker
  size_t stored_ = 0;  // logs handed to the writer
  // Logs stored_ .. stored_ + window_ - 1, as far as decoded.
  std::deque<std::optional<PassRecord>> ready_;
};

}  // namespace

void BackFill(MissionArchive& archive, const std::vector<std::string>& paths, int workers,
              const std::function<void(const BackFillStep&)>& onStored) {
  const size_t workerCount = static_cast<size_t>(std::max(1, workers));
  DecodedLogs logs(paths.size(), 2 * workerCount);
  std::vector<std::jthread> threads;
  for (size_t w = 0; w < std::min(workerCount, paths.size()); ++w) {
    threads.emplace_back([&logs, &paths] {
      while (const std::optional<size_t> index = logs.Take()) {
        logs.Put(*index, ReadPassRecord(paths[*index]));
      }
    });
  }
  try {
    for (size_t i = 0; i < paths.size(); ++i) {
      const PassRecord record = logs.Next();
      const AddOutcome outcome =
          record.decode.readError.empty()
              ? archive.Add(record)
              : AddOutcome{
                    .result = AddResult::Failed,
                    .pass = 0,
                    .error = record.logPath + " could not be read: " + record.decode.readError};
      onStored({.index = i, .record = &record, .outcome = outcome});
    }
  } catch (...) {
    // The workers finish the logs they hold and take no more.
    logs.Stop();
    throw;
  }
}

int DefaultBackFillWorkers() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace pelix3
