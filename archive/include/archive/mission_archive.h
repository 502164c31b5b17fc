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

namespace pelix3 {

namespace sqlite {
class Database;
}

// The schema this program writes; a file of a higher version is refused.
inline constexpr int kArchiveSchemaVersion = 1;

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
  Added,      // a new pass
  Extended,   // the log repeats a pass's frame lines and adds more: the pass keeps its number
  Kept,       // the log's frame lines are (part of) a pass already: nothing added
  NoFrames,   // the log holds no frame line: nothing added
  Failed,     // nothing added; error says why
};

struct AddOutcome {
  AddResult result = AddResult::Failed;
  int64_t pass = 0;  // the pass added, extended or already holding the log
  std::string error;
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

 private:
  MissionArchive(std::string path, std::unique_ptr<sqlite::Database> db, ArchiveAccess access);
  std::string path_;
  std::unique_ptr<sqlite::Database> db_;
  ArchiveAccess access_;
};

const char* AddResultText(AddResult result);

}  // namespace pelix3
