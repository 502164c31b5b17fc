#pragma once
// The archive's tables, and the checks that tell an archive of ours, of a
// newer program, and any other database apart.

#include <cstdint>
#include <string>

#include "sqlite_db.h"

namespace pelix3 {

struct SchemaState {
  int64_t applicationId = 0;
  int64_t version = 0;
  bool empty = true;  // no tables at all: a new file
};

// Reads the state in one read transaction; throws sqlite::Error for a file
// that is not a database.
SchemaState ReadSchemaState(sqlite::Database& db);

// Empty when the archive can be opened; otherwise why not.
std::string SchemaProblem(const SchemaState& state);

// Creates the tables in an empty file, in one transaction that first checks
// again that no other process has created them meanwhile.
void CreateSchemaIfEmpty(sqlite::Database& db);

// Brings an archive of an older version up to this program's, in one
// transaction: all of it or nothing.
void UpgradeSchema(sqlite::Database& db);

}  // namespace pelix3
