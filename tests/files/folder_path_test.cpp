#include "files/folder_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelix3 {
namespace {

TEST(FolderPath, OneSlashBetweenFolderAndNameAndNoneBeforeARelativeName) {
  const struct {
    std::string folder;
    std::string withSlash;
    std::string conf;  // conf.ini in the folder
  } cases[] = {
      {"/opt/pelix3", "/opt/pelix3/", "/opt/pelix3/conf.ini"},
      {"/opt/pelix3/", "/opt/pelix3/", "/opt/pelix3/conf.ini"},
      {"/", "/", "/conf.ini"},
      {"", "/", "conf.ini"},
      {"logs", "logs/", "logs/conf.ini"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithTrailingSlash(c.folder), c.withSlash) << c.folder;
    EXPECT_EQ(PathInFolder(c.folder, "conf.ini"), c.conf) << c.folder;
  }
}

}  // namespace
}  // namespace pelix3
