#include "archive_schema.h"

#include "archive/mission_archive.h"

namespace pelix3 {
namespace {

// Marks the file as a mission archive ("P3MA").
constexpr int64_t kApplicationId = 0x50334D41;

// passes: one row per log. head_hash is the hash of the first frame record,
// which finds the passes a new log may repeat or extend.
// pass_frames: the frame records of a pass in one blob, apart from passes so
// that listing passes never reads them.
// channel_stats: per channel and pass, keyed so that a trend of one channel
// in time order is one index range.
// pending_figures: the figures of the passes added since channel_stats was
// last brought up to date, all channels of a pass in one row; adding a pass
// so writes one row rather than one into each channel's part of the index.
// (pass_limits, below, came with version 2.)
constexpr const char* kCreateTables = R"(
CREATE TABLE passes(
  pass INTEGER PRIMARY KEY AUTOINCREMENT,
  log_path TEXT NOT NULL,
  log_size INTEGER NOT NULL,
  log_hash INTEGER NOT NULL,
  first_obt INTEGER NOT NULL,
  last_obt INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  head_hash INTEGER NOT NULL);
CREATE INDEX passes_by_time ON passes(first_obt, pass);
CREATE INDEX passes_by_head ON passes(head_hash);
CREATE TABLE pass_frames(
  pass INTEGER PRIMARY KEY,
  records BLOB NOT NULL);
CREATE TABLE channel_stats(
  channel INTEGER NOT NULL,
  first_obt INTEGER NOT NULL,
  pass INTEGER NOT NULL,
  count INTEGER NOT NULL,
  min REAL NOT NULL,
  max REAL NOT NULL,
  mean REAL NOT NULL,
  PRIMARY KEY(channel, first_obt, pass)) WITHOUT ROWID;
CREATE TABLE pending_figures(
  pass INTEGER PRIMARY KEY,
  first_obt INTEGER NOT NULL,
  figures BLOB NOT NULL);
)";

// pass_limits: per pass, what its frames reached under the limits file whose
// hash is limits_hash: the frames at red and at yellow (each frame at its
// highest level over all channels) and, in one blob, every channel's
// tallies. A pass without a row, or with another hash, is counted anew.
constexpr const char* kCreateLimitTables = R"(
CREATE TABLE pass_limits(
  pass INTEGER PRIMARY KEY,
  limits_hash INTEGER NOT NULL,
  red_frames INTEGER NOT NULL,
  yellow_frames INTEGER NOT NULL,
  tallies BLOB NOT NULL);
)";

void SetVersion(sqlite::Database& db, int64_t version) {
  db.Execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

int64_t PragmaValue(sqlite::Database& db, const char* sql) {
  sqlite::Statement statement(db, sql);
  const int64_t value = statement.Step() ? statement.Int(0) : 0;
  statement.Run();
  return value;
}

}  // namespace

SchemaState ReadSchemaState(sqlite::Database& db) {
  db.Execute("BEGIN");
  SchemaState state;
  try {
    state.applicationId = PragmaValue(db, "PRAGMA application_id");
    state.version = PragmaValue(db, "PRAGMA user_version");
    state.empty = PragmaValue(db, "SELECT count(*) FROM sqlite_schema") == 0;
  } catch (...) {
    sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  db.Execute("COMMIT");
  return state;
}

std::string SchemaProblem(const SchemaState& state) {
  if (state.empty && state.applicationId == 0) return {};
  if (state.applicationId != kApplicationId) return "not a mission archive";
  if (state.version > kArchiveSchemaVersion) {
    return "written by a newer version of this program (archive version " +
           std::to_string(state.version) + ", this program reads up to " +
           std::to_string(kArchiveSchemaVersion) + "); it was left unchanged";
  }
  if (state.version < 1) return "not a mission archive";
  return {};
}

void CreateSchemaIfEmpty(sqlite::Database& db) {
  sqlite::WriteTransaction transaction(db);
  if (PragmaValue(db, "SELECT count(*) FROM sqlite_schema") != 0) return;
  db.Execute(kCreateTables);
  db.Execute(kCreateLimitTables);
  db.Execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
  SetVersion(db, kArchiveSchemaVersion);
  transaction.Commit();
}

void UpgradeSchema(sqlite::Database& db) {
  sqlite::WriteTransaction transaction(db);
  // Read again inside the transaction: another process may have upgraded it.
  const int64_t version = PragmaValue(db, "PRAGMA user_version");
  if (version >= kArchiveSchemaVersion) return;
  if (version < 2) db.Execute(kCreateLimitTables);
  SetVersion(db, kArchiveSchemaVersion);
  transaction.Commit();
}

}  // namespace pelix3
