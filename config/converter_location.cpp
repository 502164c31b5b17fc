/*
 * Builds an ordered list of folders from the program's folder, its installed helper folder and the
 * absolute entries of a ':'-separated search path. It returns the first nconvert among them that
 * is a regular file the process may execute.
 */
#include "config/converter_location.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "install_layout.h"

namespace pelix3 {
namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload keeps a missing or unreadable path from throwing, so such a path
  // counts as no file.
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> CandidateFolders(const std::string& programDir,
                                          std::string_view searchPath) {
  std::vector<std::string> folders;
  if (!programDir.empty()) {
    folders.push_back(programDir);
    folders.push_back(InstalledHelperDir(programDir));
  }
  while (!searchPath.empty()) {
    const size_t colon = searchPath.find(':');
    const std::string_view folder = searchPath.substr(0, colon);
    // Only absolute folders: an empty or relative entry names a folder under
    // wherever the window was started, often a folder of logs from elsewhere.
    if (!folder.empty() && folder.front() == '/') folders.emplace_back(folder);
    // Example: "/usr/bin::bin:/opt" adds /usr/bin, skips "" and "bin", then adds /opt; on that
    // last entry find gives npos, so the whole rest is dropped and the loop ends.
    searchPath.remove_prefix(colon == std::string_view::npos ? searchPath.size() : colon + 1);
  }
  return folders;
}

}  // namespace

std::string LocateConverter(const std::string& programDir, std::string_view searchPath) {
  for (const std::string& folder : CandidateFolders(programDir, searchPath)) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / kConverterName;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace pelix3
