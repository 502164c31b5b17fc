#include "files/folder_path.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace pelix3 {
namespace {

// Each folder as given, with a trailing slash, and conf.ini inside it.
TEST(FolderPath, OneSlashBetweenFolderAndNameAndNoneBeforeARelativeName) {
  const std::vector<std::array<std::string, 3>> cases{
      {"/opt/pelix3", "/opt/pelix3/", "/opt/pelix3/conf.ini"},
      {"/opt/pelix3/", "/opt/pelix3/", "/opt/pelix3/conf.ini"},
      {"/", "/", "/conf.ini"},
      {"", "/", "conf.ini"},  // an empty folder: the name stays relative
      {"logs", "logs/", "logs/conf.ini"},
  };
  for (const auto& [folder, withSlash, conf] : cases) {
    EXPECT_EQ(WithTrailingSlash(folder), withSlash) << folder;
    EXPECT_EQ(PathInFolder(folder, "conf.ini"), conf) << folder;
  }
}

}  // namespace
}  // namespace pelix3
