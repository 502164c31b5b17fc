/*
 * Keeps the mission archive in one SQLite file: Open checks the file and picks a connection mode,
 * Add and Remove each change passes inside one write transaction, and the queries read passes,
 * trends and frames back. A pass lives in passes (its summary and head_hash, the hash of its first
 * frame record), pass_frames (all its records) and its per-channel figures. The figures wait in
 * pending_figures until kFoldBatch have gathered, then move to channel_stats, and Trend merges
 * both. Whenever a pass's frames change, its figures and pass_limits rows are deleted first.
 */
#include "archive/mission_archive.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <thread>

#include "archive/content_hash.h"
#include "archive_file_check.h"
#include "archive_schema.h"
#include "figures_blob.h"
#include "sqlite_db.h"

namespace pelix3 {
namespace {

// How long a writer waits for another process's transaction to end.
constexpr int kBusyTimeoutMs = 60000;

// SQLite stores signed 64-bit integers, so an unsigned hash is kept with the same bits as int64;
// SummaryOf casts it back.
int64_t AsInt(uint64_t value) {
  return static_cast<int64_t>(value);
}

// A bare file name has an empty parent, so "." stands for the current folder.
std::string FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// Why this process cannot add to the archive at path, or empty.
std::string WriteRefusal(const std::string& path) {
  // A missing file passes this test, since ReadWrite creates it; only an existing file this
  // process cannot write is refused.
  if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
    return "the file is read-only; passes can be listed but no log added";
  }
  // The journal files beside the archive need the folder.
  if (::access(FolderOf(path).c_str(), W_OK) != 0) {
    // errno is the one left by the failed access call on the folder.
    return errno == ENOENT ? "its folder does not exist"
                           : "its folder is read-only; passes can be listed but no log added";
  }
  return {};
}

// Switching to the write-ahead log needs the file to itself for a moment, and
// SQLite answers "locked" at once rather than waiting while another process
// opens the same archive: the switch is tried again until the busy timeout.
void UseWriteAheadLog(sqlite::Database& db) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  for (;;) {
    try {
      db.Execute("PRAGMA journal_mode = WAL");
      return;
    } catch (const sqlite::Error& error) {
      // The low byte is the primary result code, so extended codes of a busy or locked database
      // also count as busy.
      const int primary = error.Code() & 0xff;
      const bool busy = primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
      // Any other error, or a busy one after the deadline, goes to Open's caller; a busy one is
      // tried again after 5 ms.
      if (!busy || std::chrono::steady_clock::now() >= deadline) throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::unique_ptr<sqlite::Database> Connect(const std::string& uri, int flags) {
  auto db = std::make_unique<sqlite::Database>(uri, flags);
  // Every statement then waits up to kBusyTimeoutMs for another process's lock instead of failing
  // at once.
  sqlite3_busy_timeout(db->Handle(), kBusyTimeoutMs);
  return db;
}

// Length of the first frame record of records: what identifies a pass that a
// log repeats or extends.
std::string_view FirstRecord(std::string_view records) {
  // Needs at least one record; Add calls it only after refusing a record with no frames. With 7
  // digits, the packed payload takes (7+1)/2 = 4 bytes, so the record is 1+5+4 = 10 bytes.
  const size_t digits = static_cast<uint8_t>(records.front());
  return records.substr(0, 1 + 5 + (digits + 1) / 2);
}

}  // namespace

MissionArchive::OpenOutcome MissionArchive::Open(const std::string& path, ArchiveAccess access) {
  const auto refuse = [&path](const std::string& why) {
    return OpenOutcome{.archive = nullptr, .error = path + ": " + why};
  };
  // The checks run from cheapest to costliest, and all of them come before any connection is made,
  // so a refused file is never opened by SQLite.
  if (const std::string problem = CheckDatabaseFile(path); !problem.empty()) {
    return refuse(problem);
  }
  // A database marked as another program's, or as a newer archive, is
  // refused before SQLite opens it (even a reader leaves journal files).
  if (const HeaderMarks marks = ReadHeaderMarks(path); marks.applicationId != 0) {
    const SchemaState state{
        .applicationId = marks.applicationId, .version = marks.version, .empty = false};
    if (const std::string problem = SchemaProblem(state); !problem.empty()) return refuse(problem);
  }
  const bool exists = std::filesystem::exists(path);
  // ReadOnly never creates a file, whereas ReadWrite's "rwc" mode does.
  if (access == ArchiveAccess::ReadOnly && !exists) return refuse("no such archive");
  if (access == ArchiveAccess::ReadWrite) {
    if (const std::string refusal = WriteRefusal(path); !refusal.empty()) return refuse(refusal);
  }
  try {
    std::unique_ptr<sqlite::Database> db;
    SchemaState state;
    // ReadWrite creates the file when needed. ReadOnly reads through a writable connection when it
    // can, otherwise through a read-only one, and falls back to immutable=1. With immutable=1,
    // SQLite takes no locks and treats the file as unchanging while it is open.
    if (access == ArchiveAccess::ReadWrite) {
      db = Connect(DatabaseUri(path, "mode=rwc"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      state = ReadSchemaState(*db);
    } else if (WriteRefusal(path).empty()) {
      // A writable connection that only reads: unlike a read-only one, it
      // removes the journal files it made when it closes.
      db = Connect(DatabaseUri(path, "mode=rw"), SQLITE_OPEN_READWRITE);
      state = ReadSchemaState(*db);
    } else {
      // A read-only file or folder may not take the journal's shared-memory
      // file: such an archive is then read as it stands on disk.
      try {
        db = Connect(DatabaseUri(path, "mode=ro"), SQLITE_OPEN_READONLY);
        state = ReadSchemaState(*db);
      } catch (const sqlite::Error&) {
        db = Connect(DatabaseUri(path, "immutable=1"), SQLITE_OPEN_READONLY);
        state = ReadSchemaState(*db);
      }
    }
    // Runs after connecting, because a file without header marks, or a new one, is judged only by
    // what ReadSchemaState reads.
    if (const std::string problem = SchemaProblem(state); !problem.empty()) return refuse(problem);
    if (access == ArchiveAccess::ReadOnly) {
      // An empty or newly made file has no schema for the queries to read.
      if (state.empty) return refuse("holds no passes yet");
      // Keeps the writable connection from writing, so a ReadOnly archive cannot change the file
      // whichever mode opened it.
      db->Execute("PRAGMA query_only = 1");
    } else {
      // Readers go on while a writer writes; a commit survives a killed process.
      UseWriteAheadLog(*db);
      db->Execute("PRAGMA synchronous = NORMAL");
      CreateSchemaIfEmpty(*db);
      // An older archive is upgraded in place (another process may have
      // created an older one since the state was read).
      if (state.empty || state.version < kArchiveSchemaVersion) UpgradeSchema(*db);
    }
    // A ReadWrite archive has just been upgraded to version 2, so it always stores limit counts; a
    // ReadOnly one stores them only if the file is already version 2 or higher.
    const bool storesLimitCounts = access == ArchiveAccess::ReadWrite || state.version >= 2;
    // new rather than make_unique, because the constructor is private.
    return {.archive = std::unique_ptr<MissionArchive>(
                new MissionArchive(path, std::move(db), access, storesLimitCounts)),
            .error = {}};
  } catch (const std::exception& error) {
    return refuse(error.what());
  }
}

MissionArchive::MissionArchive(std::string path, std::unique_ptr<sqlite::Database> db,
                               ArchiveAccess access, bool storesLimitCounts)
    : path_(std::move(path)),
      db_(std::move(db)),
      access_(access),
      storesLimitCounts_(storesLimitCounts) {}

MissionArchive::~MissionArchive() = default;

namespace {

struct KnownPass {
  int64_t pass = 0;
  AddResult result = AddResult::Added;
  // The stored first OBT of the pass being extended: its channel_stats rows are found by it, and
  // it can differ from the new record's.
  int64_t oldFirstObt = 0;
};

// The pass whose frame lines the new records repeat (Kept) or begin with
// (Extended, the longest such pass); Added when none.
KnownPass FindKnownPass(sqlite::Database& db, std::string_view records, int64_t headHash) {
  // head_hash narrows the candidates to passes whose first record hashes alike; the records are
  // then compared in full, so a matching hash alone decides nothing.
  sqlite::Statement candidates(db,
                               "SELECT p.pass, p.first_obt, f.records FROM passes p "
                               "JOIN pass_frames f ON f.pass = p.pass WHERE p.head_hash = ?");
  candidates.Bind(1, headHash);
  KnownPass known;
  size_t extendedLength = 0;
  while (candidates.Step()) {
    const std::string_view old = candidates.Blob(2);
    // All the new records are a prefix of a stored pass, so the log adds nothing: a log equal to
    // the pass, or its first 6 of 10 frames, is Kept. Kept wins even after an Extended candidate
    // has been seen.
    if (old.size() >= records.size() && old.starts_with(records)) {
      known = {.pass = candidates.Int(0), .result = AddResult::Kept, .oldFirstObt = 0};
      candidates.Run();  // finish the statement before it goes
      return known;
    }
    // A stored pass that is a strict prefix of the new records; of several, the longest is kept,
    // so 4 and 7 stored frames under a 10-frame log extend the 7-frame pass.
    if (old.size() < records.size() && records.starts_with(old) && old.size() > extendedLength) {
      extendedLength = old.size();
      known = {.pass = candidates.Int(0),
               .result = AddResult::Extended,
               .oldFirstObt = candidates.Int(1)};
    }
  }
  return known;
}

// Pending figures are folded into channel_stats this many passes at a time:
// each fold writes every channel's part of the index once for all of them.
constexpr int64_t kFoldBatch = 64;

// Removes what was worked out from a pass's frames: its figures and limit counts.
void DeleteCountsOfFrames(sqlite::Database& db, int64_t pass, int64_t firstObt) {
  sqlite::Statement remove(db,
                           "DELETE FROM channel_stats WHERE channel = ? AND first_obt = ? "
                           "AND pass = ?");
  // One delete per channel on all three columns of a row, covering every channel's row for the
  // pass.
  for (int64_t c = 0; c < kChannelCount; ++c)
    remove.Bind(1, c).Bind(2, firstObt).Bind(3, pass).Run();
  // Figures that have not yet been folded sit here instead, so whichever place holds them is
  // cleared.
  sqlite::Statement(db, "DELETE FROM pending_figures WHERE pass = ?").Bind(1, pass).Run();
  // Limit counts go with the frames they were counted from.
  sqlite::Statement(db, "DELETE FROM pass_limits WHERE pass = ?").Bind(1, pass).Run();
}

// Moves the pending figures into channel_stats once kFoldBatch have gathered.
void FoldPendingFigures(sqlite::Database& db) {
  sqlite::Statement count(db, "SELECT count(*) FROM pending_figures");
  count.Step();
  const int64_t pending = count.Int(0);
  count.Run();
  // Below a batch nothing moves; Trend reads pending rows directly, so they are visible in the
  // meantime.
  if (pending < kFoldBatch) return;
  struct Pending {
    int64_t pass, firstObt;
    std::string figures;
  };
  // Read in full first, so the inserts can go channel by channel over every pending pass; about
  // kFoldBatch rows at a time.
  std::vector<Pending> passes;
  sqlite::Statement select(db, "SELECT pass, first_obt, figures FROM pending_figures");
  while (select.Step()) {
    passes.push_back({select.Int(0), select.Int(1), std::string(select.Blob(2))});
  }
  sqlite::Statement insert(db,
                           "INSERT INTO channel_stats(channel, first_obt, pass, count, min, max, "
                           "mean) VALUES (?, ?, ?, ?, ?, ?, ?)");
  for (int c = 0; c < kChannelCount; ++c) {
    for (const Pending& p : passes) {
      const ChannelFigures f = DecodeFigures(p.figures, c);
      insert.Bind(1, int64_t{c})
          .Bind(2, p.firstObt)
          .Bind(3, p.pass)
          .Bind(4, f.count)
          .Bind(5, f.min)
          .Bind(6, f.max)
          .Bind(7, f.mean)
          .Run();
    }
  }
  // Runs inside the caller's write transaction, so the moved figures and the cleared pending rows
  // are committed together or not at all.
  sqlite::Statement(db, "DELETE FROM pending_figures").Run();
}

// A new pass's figures always go to pending_figures first, and each insert may trigger a fold.
void InsertFigures(sqlite::Database& db, int64_t pass, const PassRecord& record) {
  const std::string figures = EncodeFigures(record.figures);
  sqlite::Statement(db, "INSERT INTO pending_figures(pass, first_obt, figures) VALUES (?, ?, ?)")
      .Bind(1, pass)
      .Bind(2, record.firstObt)
      .BindBlob(3, figures)
      .Run();
  FoldPendingFigures(db);
}

// Parameters 1 to 7 follow the same column order in Add's UPDATE (?1 to ?7, the pass being ?8) and
// in its INSERT.
void BindPassColumns(sqlite::Statement& statement, const PassRecord& record, int64_t headHash) {
  statement.Bind(1, record.logPath)
      .Bind(2, record.logSize)
      .Bind(3, AsInt(record.logHash))
      .Bind(4, record.firstObt)
      .Bind(5, record.lastObt)
      .Bind(6, record.frameCount)
      .Bind(7, headHash);
}

}  // namespace

AddOutcome MissionArchive::Add(const PassRecord& record) {
  if (access_ == ArchiveAccess::ReadOnly) {
    return {.result = AddResult::Failed, .pass = 0, .error = path_ + ": opened read-only"};
  }
  // Refused before any transaction, which also keeps FirstRecord from reading an empty string.
  if (record.frameCount == 0) return {.result = AddResult::NoFrames, .pass = 0, .error = {}};
  try {
    sqlite::WriteTransaction transaction(*db_);
    const int64_t headHash = AsInt(ContentHash(FirstRecord(record.frameRecords)));
    const KnownPass known = FindKnownPass(*db_, record.frameRecords, headHash);
    // Returned without Commit: the transaction ends having written nothing.
    if (known.result == AddResult::Kept) {
      return {.result = AddResult::Kept, .pass = known.pass, .error = {}};
    }
    int64_t pass = known.pass;
    // The pass keeps its number. Its old figures and limit counts go, keyed by its old first OBT,
    // and new figures are inserted below; the limit counts are made again only by
    // UpdateLimitCounts.
    if (known.result == AddResult::Extended) {
      sqlite::Statement update(*db_,
                               "UPDATE passes SET log_path = ?1, log_size = ?2, log_hash = ?3, "
                               "first_obt = ?4, last_obt = ?5, frames = ?6, head_hash = ?7 "
                               "WHERE pass = ?8");
      BindPassColumns(update, record, headHash);
      update.Bind(8, pass).Run();
      DeleteCountsOfFrames(*db_, pass, known.oldFirstObt);
      sqlite::Statement frames(*db_, "UPDATE pass_frames SET records = ? WHERE pass = ?");
      frames.BindBlob(1, record.frameRecords).Bind(2, pass).Run();
    } else {
      sqlite::Statement insert(*db_,
                               "INSERT INTO passes(log_path, log_size, log_hash, first_obt, "
                               "last_obt, frames, head_hash) VALUES (?, ?, ?, ?, ?, ?, ?)");
      BindPassColumns(insert, record, headHash);
      insert.Run();
      // The new passes row's rowid serves as the pass number that the other tables refer to.
      pass = sqlite3_last_insert_rowid(db_->Handle());
      sqlite::Statement frames(*db_, "INSERT INTO pass_frames(pass, records) VALUES (?, ?)");
      frames.Bind(1, pass).BindBlob(2, record.frameRecords).Run();
    }
    InsertFigures(*db_, pass, record);
    transaction.Commit();
    return {.result = known.result, .pass = pass, .error = {}};
  } catch (const std::exception& error) {
    return {.result = AddResult::Failed, .pass = 0, .error = path_ + ": " + error.what()};
  }
}

bool MissionArchive::Remove(int64_t pass, std::string& error) {
  if (access_ == ArchiveAccess::ReadOnly) {
    error = path_ + ": opened read-only";
    return false;
  }
  try {
    sqlite::WriteTransaction transaction(*db_);
    sqlite::Statement find(*db_, "SELECT first_obt FROM passes WHERE pass = ?");
    find.Bind(1, pass);
    if (!find.Step()) {
      error = path_ + ": no pass " + std::to_string(pass);
      return false;
    }
    const int64_t firstObt = find.Int(0);
    // Finishes the lookup before the deletes run on the same connection.
    find.Run();
    // Derived rows go first, then the frames, then the pass row itself.
    DeleteCountsOfFrames(*db_, pass, firstObt);
    sqlite::Statement(*db_, "DELETE FROM pass_frames WHERE pass = ?").Bind(1, pass).Run();
    sqlite::Statement(*db_, "DELETE FROM passes WHERE pass = ?").Bind(1, pass).Run();
    transaction.Commit();
    return true;
  } catch (const std::exception& failure) {
    error = path_ + ": " + failure.what();
    return false;
  }
}

std::vector<PassSummary> MissionArchive::Passes() {
  // In SQLite, a negative LIMIT sets no upper bound, so this lists every pass.
  return Passes(0, -1);
}

namespace {

constexpr char kSelectPasses[] =
    "SELECT pass, log_path, log_size, log_hash, first_obt, last_obt, frames FROM passes ";

PassSummary SummaryOf(sqlite::Statement& select) {
  return {.pass = select.Int(0),
          .logPath = select.Text(1),
          .logSize = select.Int(2),
          .logHash = static_cast<uint64_t>(select.Int(3)),
          .firstObt = select.Int(4),
          .lastObt = select.Int(5),
          .frameCount = select.Int(6)};
}

}  // namespace

std::vector<PassSummary> MissionArchive::Passes(int64_t offset, int64_t limit) {
  sqlite::Statement select(
      *db_, std::string(kSelectPasses) + "ORDER BY first_obt, pass LIMIT ? OFFSET ?");
  select.Bind(1, limit).Bind(2, offset);
  std::vector<PassSummary> passes;
  while (select.Step()) passes.push_back(SummaryOf(select));
  return passes;
}

std::optional<PassSummary> MissionArchive::Pass(int64_t pass) {
  sqlite::Statement select(*db_, std::string(kSelectPasses) + "WHERE pass = ?");
  select.Bind(1, pass);
  if (!select.Step()) return std::nullopt;
  PassSummary summary = SummaryOf(select);
  select.Run();
  return summary;
}

int64_t MissionArchive::PassCount() {
  sqlite::Statement count(*db_, "SELECT count(*) FROM passes");
  count.Step();
  const int64_t n = count.Int(0);
  count.Run();
  return n;
}

void MissionArchive::Trend(int channel, const std::function<void(const TrendPoint&)>& onPoint) {
  // The full int64 range, so BETWEEN admits every pass.
  Trend(channel, INT64_MIN, INT64_MAX, onPoint);
}

// Merges two streams that are both sorted by (first_obt, pass): the few pending rows, loaded
// whole, and the channel_stats rows as they step. With folded passes at OBT 100 and 300 and a
// pending one at 200, onPoint sees 100, 200, 300.
void MissionArchive::Trend(int channel, int64_t fromObt, int64_t toObt,
                           const std::function<void(const TrendPoint&)>& onPoint) {
  // The few passes whose figures are still pending, in time order, merged
  // into the index range as it streams by.
  std::vector<TrendPoint> pending;
  sqlite::Statement selectPending(*db_,
                                  "SELECT pass, first_obt, figures FROM pending_figures "
                                  "WHERE first_obt BETWEEN ? AND ? ORDER BY first_obt, pass");
  selectPending.Bind(1, fromObt).Bind(2, toObt);
  while (selectPending.Step()) {
    pending.push_back({.pass = selectPending.Int(0),
                       .firstObt = selectPending.Int(1),
                       .figures = DecodeFigures(selectPending.Blob(2), channel)});
  }
  const auto before = [](const TrendPoint& a, const TrendPoint& b) {
    return a.firstObt != b.firstObt ? a.firstObt < b.firstObt : a.pass < b.pass;
  };
  auto next = pending.begin();
  sqlite::Statement select(*db_,
                           "SELECT pass, first_obt, count, min, max, mean FROM channel_stats "
                           "WHERE channel = ? AND first_obt BETWEEN ? AND ? "
                           "ORDER BY first_obt, pass");
  select.Bind(1, int64_t{channel}).Bind(2, fromObt).Bind(3, toObt);
  while (select.Step()) {
    const TrendPoint point{.pass = select.Int(0),
                           .firstObt = select.Int(1),
                           .figures = {.count = select.Int(2),
                                       .min = select.Real(3),
                                       .max = select.Real(4),
                                       .mean = select.Real(5)}};
    // Emits every pending point that sorts before the current row, so the order holds across both
    // sources.
    for (; next != pending.end() && before(*next, point); ++next) onPoint(*next);
    onPoint(point);
  }
  // Pending points later than the last folded row, or every pending point when no row was folded.
  for (; next != pending.end(); ++next) onPoint(*next);
}

bool MissionArchive::LoadPass(int64_t pass, FrameTable& table) {
  sqlite::Statement select(*db_, "SELECT records FROM pass_frames WHERE pass = ?");
  select.Bind(1, pass);
  if (!select.Step()) return false;
  // Counting restarts, so a table reused across passes holds only this pass's frames.
  table.ResetCount();
  const bool whole = ForEachFrameRecord(
      select.Blob(0), [&table](std::string_view label, const FrameValues& values) {
        // Each frame is counted, but MutableEntry gives null past the table's capacity, so
        // FrameCount can exceed the stored entries.
        FrameRecord* const entry = table.MutableEntry(table.CountFrame());
        if (!entry) return;
        entry->label.assign(label);
        entry->values = values;
      });
  select.Run();
  // Frames read before the damage stay in the table; the exception names the pass.
  if (!whole)
    throw std::runtime_error(path_ + ": the frames of pass " + std::to_string(pass) +
                             " are damaged");
  return true;
}

const char* AddResultText(AddResult result) {
  switch (result) {
    case AddResult::Added:
      return "added";
    case AddResult::Extended:
      return "extended";
    case AddResult::Kept:
      return "already kept";
    case AddResult::NoFrames:
      return "no frames";
    case AddResult::Failed:
      return "failed";
  }
  // Reached only for a value outside the enumerators.
  return "";
}

}  // namespace pelix3
