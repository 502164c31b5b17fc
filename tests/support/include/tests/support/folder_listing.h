#pragma once
// A listing of everything below a folder, to show that a run added, removed
// or changed nothing there.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace pelix3 {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every path below folder with what it holds, sorted: a regular file's bytes,
// "-> target" for a symbolic link (never followed: reading one to a device
// might not end, and a link replaced by a file must show), nothing for the
// rest. Two equal listings mean nothing was added, removed or changed.
inline std::vector<std::pair<std::string, std::string>> FolderListing(
    const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string content;
    if (entry.is_symlink()) {
      content = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      content = ReadFile(entry.path());
    }
    entries.emplace_back(entry.path(), std::move(content));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace pelix3
