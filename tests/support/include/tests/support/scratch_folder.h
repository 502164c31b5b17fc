#pragma once
// A fresh folder for one test's files, removed with everything in it
// afterwards, and the file reads that tests of written files need.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/folder_listing.h"

namespace pelix3 {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelix3-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& Path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ / name; }

  // Writes name in the folder and returns its path.
  std::string Make(const std::string& name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
    return PathOf(name);
  }

  // FolderListing of the folder: two equal snapshots mean nothing was added,
  // removed or changed.
  std::vector<std::pair<std::string, std::string>> Snapshot() const { return FolderListing(path_); }

 private:
  std::filesystem::path path_;
};

}  // namespace pelix3
