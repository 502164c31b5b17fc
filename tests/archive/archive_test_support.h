#pragma once
// What the archive's tests share: generated logs written to a scratch
// folder, the CSV of a log as the export makes it, a look into an archive
// file with SQLite itself, and running a step in a child process.

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "decoder/channel_table.h"
#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
#include "export/csv_writer.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {

// A spaced log as a receiver writes it.
inline std::string SpacedLog(int frameCount, uint32_t seed) {
  return GenerateLog({.frameCount = frameCount, .seed = seed, .spaced = true});
}

// The CSV that exporting the log gives (decimal point '.').
inline std::string CsvOfLog(std::string_view log) {
  FrameTable table;
  DecodeLogText(log, table);
  return BuildCsv(table, ChannelTableCaptions(), '.');
}

inline std::string CsvOfTable(const FrameTable& table) {
  return BuildCsv(table, ChannelTableCaptions(), '.');
}

// The folder's files by name, size and a hash of their bytes: equal when
// nothing was added, removed or changed, and short to print when not.
inline std::vector<std::string> Fingerprint(const ScratchFolder& folder) {
  std::vector<std::string> files;
  for (const auto& [path, bytes] : folder.Snapshot()) {
    files.push_back(std::filesystem::path(path).filename().string() + " " +
                    std::to_string(bytes.size()) + " " +
                    std::to_string(std::hash<std::string>()(bytes)));
  }
  return files;
}

// Runs SQL on the archive file with SQLite directly and returns the first
// column of every row, joined by '\n'.
inline std::string QueryFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
      SQLITE_OK) {
    sqlite3_exec(
        db, sql.c_str(),
        [](void* text, int, char** values, char**) {
          auto& result = *static_cast<std::string*>(text);
          if (!result.empty()) result += '\n';
          result += values[0] ? values[0] : "NULL";
          return 0;
        },
        &out, nullptr);
  } else {
    out = std::string("open failed: ") + sqlite3_errmsg(db);
  }
  sqlite3_close(db);
  return out;
}

// Runs step in a forked child and returns its exit code (step's result);
// as an unprivileged user when this process is root, so that file
// permissions bind. -1 when the child did not exit normally.
inline int RunInChild(const std::function<int()>& step, bool unprivileged = false) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && ::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(120);
    }
    ::_exit(step());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pelix3
