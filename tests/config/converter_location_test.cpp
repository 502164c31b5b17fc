#include "config/converter_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

class ConverterLocation : public ::testing::Test {
 protected:
  // prefix/bin is the program's folder, prefix/libexec/pelix3 its helper
  // folder; path1 and path2 stand on the search path.
  void SetUp() override {
    for (const char* dir : {"prefix/bin", "prefix/libexec/pelix3", "path1", "path2"}) {
      std::filesystem::create_directories(folder_.Path() / dir);
    }
  }

  std::string Dir(const char* name) const { return folder_.PathOf(name); }

  std::string MakeConverter(const char* dir, mode_t mode = 0755) const {
    const std::string path = folder_.Make(std::string(dir) + "/nconvert", "#!/bin/sh\n");
    ::chmod(path.c_str(), mode);
    return path;
  }

  ScratchFolder folder_;  // first: the search path below is made from it
  const std::string searchPath_ = Dir("path1") + ":" + Dir("path2");
};

TEST_F(ConverterLocation, BesideTheProgramThenHelperFolderThenSearchPath) {
  const std::string onPath = MakeConverter("path2");
  const std::string helper = MakeConverter("prefix/libexec/pelix3");
  const std::string beside = MakeConverter("prefix/bin");
  EXPECT_EQ(LocateConverter(Dir("prefix/bin"), searchPath_), beside);

  std::filesystem::remove(beside);
  EXPECT_EQ(LocateConverter(Dir("prefix/bin"), searchPath_), helper);
  EXPECT_EQ(LocateConverter(Dir("prefix/bin") + "/", searchPath_), helper);

  std::filesystem::remove(helper);
  EXPECT_EQ(LocateConverter(Dir("prefix/bin"), searchPath_), onPath);
  EXPECT_EQ(LocateConverter("", searchPath_), onPath);
}

TEST_F(ConverterLocation, SkipsWhatCannotBeRun) {
  MakeConverter("prefix/bin", 0644);                                         // not executable
  std::filesystem::create_directory(Dir("prefix/libexec/pelix3/nconvert"));  // a folder
  MakeConverter("path1", 0644);
  const std::string runnable = MakeConverter("path2");
  EXPECT_EQ(LocateConverter(Dir("prefix/bin"), "::" + searchPath_ + ":"), runnable);

  std::filesystem::remove(runnable);
  EXPECT_EQ(LocateConverter(Dir("prefix/bin"), searchPath_), "");
  EXPECT_EQ(LocateConverter(Dir("prefix/bin"), ""), "");
}

// The window is often started from a folder of logs: a converter lying
// there, or under it, is never run through an empty or relative entry.
TEST_F(ConverterLocation, SearchPathEntriesUnderTheCurrentFolderAreSkipped) {
  MakeConverter("path1");
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(Dir("path1"));
  const std::string found = LocateConverter("", ":.:./:../path1");
  std::filesystem::current_path(started);
  EXPECT_EQ(found, "");
}

}  // namespace
}  // namespace pelix3
