#pragma once
// Paths spelled out of a folder's path, which may or may not end in '/'.

#include <string>
#include <string_view>
#include <utility>

namespace pelix3 {

// folder ending in '/': one is added unless it is there ("" gives "/").
inline std::string WithTrailingSlash(std::string folder) {
  if (!folder.ends_with('/')) folder.push_back('/');
  return folder;
}

// name inside folder; an empty folder leaves name as it is.
inline std::string PathInFolder(std::string folder, std::string_view name) {
  if (!folder.empty()) folder = WithTrailingSlash(std::move(folder));
  return folder.append(name);
}

}  // namespace pelix3
