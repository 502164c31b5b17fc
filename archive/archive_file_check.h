#pragma once
// Checks of an archive file made before SQLite opens it, so that a file that
// is not a database, or one cut short, is refused without being touched.

#include <cstdint>
#include <string>

namespace pelix3 {

// Empty when path is missing, empty, or a whole SQLite database file as far
// as its header tells; otherwise why it is not, in English.
std::string CheckDatabaseFile(const std::string& path);

// The application id and schema version that the file's header holds (0 and
// 0 for a missing or empty file), read without SQLite, so that a newer or
// foreign database is refused before anything could write beside it.
struct HeaderMarks {
  int64_t applicationId = 0;
  int64_t version = 0;
};
HeaderMarks ReadHeaderMarks(const std::string& path);

// A "file:" URI for path with the given query ("mode=ro", "immutable=1").
std::string DatabaseUri(const std::string& path, const std::string& query);

}  // namespace pelix3
