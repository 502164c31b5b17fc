/*
 * Implements the RAII wrappers. Database owns one connection and turns failing result codes into
 * Error through Check. Statement prepares, binds, steps and reads columns, and resets itself after
 * its last row or an error. WriteTransaction begins an immediate transaction and rolls it back on
 * destruction unless Commit ran. A Statement keeps a reference to its Database, so the Database
 * must outlive it.
 */
#include "sqlite_db.h"

namespace pelix3::sqlite {

Database::Database(const std::string& path, int flags) {
  const int code = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr);
  if (code != SQLITE_OK) {
    // A failed open can still leave a handle. The message comes from that handle if there is one,
    // otherwise from the code, and the handle is closed before throwing.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    db_ = nullptr;
    throw Error(message, code);
  }
  // Extended codes are on, which is why Check and Step mask codes with 0xff to compare primary
  // codes.
  sqlite3_extended_result_codes(db_, 1);
}

Database::~Database() {
  sqlite3_close(db_);
}

void Database::Execute(const char* sql) {
  Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

void Database::Check(int code) const {
  const int primary = code & 0xff;
  if (primary == SQLITE_OK || primary == SQLITE_ROW || primary == SQLITE_DONE) return;
  throw Error(sqlite3_errmsg(db_), code);
}

Statement::Statement(const Database& db, std::string_view sql) : db_(db) {
  db_.Check(sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()),
                               SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr));
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, int64_t value) {
  db_.Check(sqlite3_bind_int64(stmt_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  db_.Check(sqlite3_bind_double(stmt_, index, value));
  return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
  db_.Check(
      sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
  // The bytes outlive the statement's run in every caller: no copy.
  db_.Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_STATIC));
  return *this;
}

bool Statement::Step() {
  const int code = sqlite3_step(stmt_);
  if (code == SQLITE_ROW) return true;
  // Reset and cleared bindings let a caller rebind and step again, as UpdateLimitCounts does with
  // one statement per batch.
  if ((code & 0xff) == SQLITE_DONE) {
    Reset();
    return false;
  }
  // The message is taken before Reset so it is the failed step's own.
  const Error error(sqlite3_errmsg(db_.Handle()), code);
  Reset();
  throw error;
}

void Statement::Run() {
  // Any rows are discarded. A caller that stepped once already can call this to finish the
  // statement and reset it.
  while (Step()) {
  }
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
              : std::string();
}

std::string_view Statement::Blob(int column) const {
  const void* bytes = sqlite3_column_blob(stmt_, column);
  // The view points into SQLite's memory and holds until the next step or reset. A NULL column
  // gives an empty view.
  return bytes ? std::string_view(static_cast<const char*>(bytes),
                                  static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string_view();
}

void Statement::Reset() {
  sqlite3_reset(stmt_);
  // Cleared bindings turn every parameter back to NULL, so each run must bind all of them again.
  sqlite3_clear_bindings(stmt_);
}

WriteTransaction::WriteTransaction(Database& db) : db_(db) {
  db_.Execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
  if (open_) sqlite3_exec(db_.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteTransaction::Commit() {
  db_.Execute("COMMIT");
  // open_ turns false only after COMMIT succeeds. If Execute throws, the destructor still rolls
  // back.
  open_ = false;
}

}  // namespace pelix3::sqlite
