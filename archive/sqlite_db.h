#pragma once
// A thin RAII layer over the SQLite C API: one connection, prepared
// statements that reset themselves, and errors as exceptions inside the
// archive (the archive's public calls turn them into texts).

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelix3::sqlite {

// A failed SQLite call: its message and result code.
class Error : public std::runtime_error {
 public:
  Error(const std::string& message, int code) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

class Database {
 public:
  // Opens path (a file name, or a "file:" URI) with the sqlite3_open_v2 flags.
  Database(const std::string& path, int flags);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  sqlite3* Handle() const { return db_; }
  // Runs statements that return no rows.
  void Execute(const char* sql);
  // Throws the connection's last error for code unless code is one of the
  // success codes.
  void Check(int code) const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(const Database& db, std::string_view sql);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds by 1-based index; each returns *this so that calls chain.
  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view text);
  Statement& BindBlob(int index, std::string_view bytes);

  // Steps once: true while a row is there. After the last row (or an error)
  // the statement is reset with its bindings cleared, ready to run again.
  bool Step();
  // Steps a statement that returns no row.
  void Run();

  int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const { return sqlite3_column_double(stmt_, column); }
  std::string Text(int column) const;
  // Valid until the next Step.
  std::string_view Blob(int column) const;

 private:
  void Reset();
  const Database& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// A write transaction that rolls back unless committed. Immediate, so that a
// second writer waits at the start (busy timeout) instead of failing half way.
class WriteTransaction {
 public:
  explicit WriteTransaction(Database& db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();

 private:
  Database& db_;
  bool open_ = true;
};

}  // namespace pelix3::sqlite
