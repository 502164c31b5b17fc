#pragma once
// The mission archive: one SQLite file holding every pass (one log each) with
// its frame lines in compact form and per-channel figures, so that trends
// over years read a few rows per pass and never decode a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/pass_record.h"
#include "decoder/frame_table.h"
#include "limits/limit_tallies.h"
#include "limits/limits_file.h"

namespace pelix3 {

namespace sqlite {
class Database;
class Statement;
}  // namespace sqlite

// The schema this program writes; a file of a higher version is refused.
// Version 2 added the limit counts; a version 1 file is upgraded when opened
// for writing.
inline constexpr int kArchiveSchemaVersion = 2;

enum class ArchiveAccess {
  ReadOnly,   // queries only; works on read-only files and folders
  ReadWrite,  // creates the file when missing
};

// One pass as listed.
struct PassSummary {
  int64_t pass = 0;
  std::string logPath;
  int64_t logSize = 0;
  uint64_t logHash = 0;
  int64_t firstObt = 0;
  int64_t lastObt = 0;
  int64_t frameCount = 0;
};

// One pass's figures for one channel, as a trend lists them.
struct TrendPoint {
  int64_t pass = 0;
  int64_t firstObt = 0;
  ChannelFigures figures;
};

// What adding a log did.
enum class AddResult {
  Added,     // a new pass
  Extended,  // the log repeats a pass's frame lines and adds more: the pass keeps its number
  Kept,      // the log's frame lines are (part of) a pass already: nothing added
  NoFrames,  // the log holds no frame line: nothing added
  Failed,    // nothing added; error says why
};

struct AddOutcome {
  AddResult result = AddResult::Failed;
  int64_t pass = 0;  // the pass added, extended or already holding the log
  std::string error;
};

// What the frames of one pass reached under a limits file: all its frames,
// also those beyond a frame table's capacity, numbered from 1 within the
// pass, "after N" running across them.
struct PassLimitCounts {
  int64_t pass = 0;
  // The frames counted once each, at the highest level any channel reaches
  // in them: a frame with one channel red and another yellow is a red frame.
  // (Per channel, tallies counts it at each channel's own level.)
  int64_t redFrames = 0;
  int64_t yellowFrames = 0;
  // Per channel and level, as CountLimitLevels gives them for the pass's log.
  LimitTallies tallies;
};

struct LimitCountUpdate {
  int64_t passesCounted = 0;
  std::string error;  // empty when the counts were brought up to date
};

class MissionArchive {
 public:
  struct OpenOutcome {
    std::unique_ptr<MissionArchive> archive;  // null when refused
    std::string error;                        // why, in English, naming the file
  };

  // Opens the archive at path. A file that is not an archive, is cut short or
  // was written by a newer schema is refused and left untouched. ReadOnly
  // also answers from a file or folder this process may not write.
  static OpenOutcome Open(const std::string& path, ArchiveAccess access);

  ~MissionArchive();
  MissionArchive(const MissionArchive&) = delete;
  MissionArchive& operator=(const MissionArchive&) = delete;

  const std::string& Path() const { return path_; }

  // Stores one log in one transaction: whole or not at all. A log is known by
  // its frame lines, not its path (see AddResult).
  AddOutcome Add(const PassRecord& record);
  // Removes pass n; false with error set when there is none or it fails.
  bool Remove(int64_t pass, std::string& error);

  // The passes in time order (first OBT.time, then number). Errors throw
  // std::runtime_error with a readable text, as for every query below.
  std::vector<PassSummary> Passes();
  // Up to limit passes in time order from the offset-th, for lists that show
  // a window of rows.
  std::vector<PassSummary> Passes(int64_t offset, int64_t limit);
  int64_t PassCount();
  // Pass n as listed; nullopt when there is none.
  std::optional<PassSummary> Pass(int64_t pass);
  // Calls onPoint per pass in time order with the pass's figures of channel;
  // memory stays flat however many passes there are.
  void Trend(int channel, const std::function<void(const TrendPoint&)>& onPoint);
  // The same for the passes whose first OBT.time lies in [fromObt, toObt].
  void Trend(int channel, int64_t fromObt, int64_t toObt,
             const std::function<void(const TrendPoint&)>& onPoint);
  // Puts pass n's frames into table as decoding its log would (FrameCount
  // counts them all; entries past the capacity stay unstored). False when
  // there is no pass n.
  bool LoadPass(int64_t pass, FrameTable& table);

  // Counts the passes under limits whose counts were made under other limits
  // or not yet (passes added or extended since): all of them after a change
  // of a channel's bounds or "after", none after a change of comments,
  // spacing or bad lines only. A few passes per transaction, so that other
  // writers wait little and a stop keeps the passes counted so far.
  // onProgress(counted, toCount) runs after each transaction; false stops
  // the count there (error stays empty). A pass another process extends
  // meanwhile may be left for the next call. A read-only archive counts
  // nothing and says so in error.
  LimitCountUpdate UpdateLimitCounts(
      const LimitsFile& limits,
      const std::function<bool(int64_t counted, int64_t toCount)>& onProgress = {});
  // Calls onPass per pass in time order with its counts under limits: the
  // stored ones when UpdateLimitCounts made them under these limits,
  // otherwise counted from its frames there and then without writing (so a
  // read-only archive answers too, more slowly). Throws as the queries above.
  void ForEachPassLimitCounts(const LimitsFile& limits,
                              const std::function<void(const PassLimitCounts&)>& onPass);
  // The same for pass n alone; nullopt when there is no pass n.
  std::optional<PassLimitCounts> LimitCountsOf(int64_t pass, const LimitsFile& limits);

 private:
  MissionArchive(std::string path, std::unique_ptr<sqlite::Database> db, ArchiveAccess access,
                 bool storesLimitCounts);
  // Calls onPass for each row of select: (pass, current, red_frames,
  // yellow_frames, tallies), current being 1 when the stored counts are
  // those of limits.
  void ReadLimitCounts(sqlite::Statement& select, const LimitsFile& limits,
                       const std::function<void(const PassLimitCounts&)>& onPass);
  std::string path_;
  std::unique_ptr<sqlite::Database> db_;
  ArchiveAccess access_;
  // False for a read-only archive of version 1, which has no limit counts.
  bool storesLimitCounts_;
};

const char* AddResultText(AddResult result);

}  // namespace pelix3
