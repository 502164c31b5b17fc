/*
 * Covers which settings files are read and in what order, how their settings merge, and how the
 * install layout is recognised. SettingsFilePaths picks the files, ReadConfigurationFiles reads
 * them in the given order, and InstalledHelperDir, IsInstalledProgram and DefaultImageDir decide
 * where helpers and snapshots belong.
 */
#include "config/settings_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "install_layout.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

struct PathsCase {
  const char* name;
  std::string programDir;
  bool installed;
  UserFolders user;
  std::vector<std::string> expected;
};

// A program that is not installed reads only conf.ini in its own folder and ignores user folders.
// An installed one reads the system file first, then the user's file under XDG_CONFIG_HOME, or
// under HOME/.config when that variable is empty or relative.
TEST(SettingsFilePaths, ProgramFolderUnlessInstalledThenSystemThenUser) {
  const std::string system(kSystemSettingsFile);
  const PathsCase cases[] = {
      {"own folder", "/opt/p3", false, {"/x", "/home/op", ""}, {"/opt/p3/conf.ini"}},
      {"own folder with slash", "/opt/p3/", false, {}, {"/opt/p3/conf.ini"}},
      {"installed, XDG_CONFIG_HOME",
       "/usr/bin",
       true,
       {"/x/cfg", "/home/op", ""},
       {system, "/x/cfg/pelix3/conf.ini"}},
      {"installed, HOME only",
       "/usr/bin",
       true,
       {"", "/home/op", ""},
       {system, "/home/op/.config/pelix3/conf.ini"}},
      {"relative XDG_CONFIG_HOME is ignored",
       "/usr/bin",
       true,
       {"cfg", "/home/op/", ""},
       {system, "/home/op/.config/pelix3/conf.ini"}},
      {"installed, no user folder", "/usr/bin", true, {}, {system}},
  };
  for (const PathsCase& c : cases) {
    EXPECT_EQ(SettingsFilePaths(c.programDir, c.installed, c.user), c.expected) << c.name;
  }
}

TEST(ReadConfigurationFiles, LaterFilesReplaceEachSettingTheyHold) {
  const ScratchFolder folder;
  const std::string system = folder.Make(
      "system.ini", "SCREENSHOT=NO\nIMAGE_PATH=/sys/\nOBT_EPOCH=2010-01-01T00:00:00Z\n");
  const std::string user = folder.Make(
      "user.ini", "image_path = /user/\r\nIMAGE_PATH=/last/\nOBT_EPOCH=2000-01-01T00:00:00Z");
  const std::string missing = folder.PathOf("missing.ini");
  std::filesystem::create_directory(folder.PathOf("folder.ini"));

  // The missing file and the folder are skipped without stopping the rest. Settings merge key by
  // key, so the user's file replaces IMAGE_PATH and OBT_EPOCH but keeps the system's SCREENSHOT.
  const Configuration both =
      ReadConfigurationFiles({system, missing, user, folder.PathOf("folder.ini")});
  EXPECT_EQ(both.imageDir, "/last/");
  EXPECT_EQ(both.snapshotButtonShown, false);  // only the system's file sets it
  // The user's file sets the default again over the system's.
  EXPECT_EQ(both.obtEpoch, kDefaultObtEpochSeconds);

  // With the order reversed the system's file is read last, and its values win.
  const Configuration reversed = ReadConfigurationFiles({user, system});
  EXPECT_EQ(reversed.imageDir, "/sys/");
  EXPECT_EQ(reversed.obtEpoch, 1262304000);

  const Configuration none = ReadConfigurationFiles({missing});
  EXPECT_FALSE(none.imageDir);
  EXPECT_FALSE(none.snapshotButtonShown);
  EXPECT_FALSE(none.obtEpoch);
}

TEST(InstallLayout, AnInstalledProgramHasItsHelperFolder) {
  const ScratchFolder folder;
  const std::filesystem::path prefix = folder.Path() / "prefix";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "libexec/pelix3");
  std::filesystem::create_directories(folder.Path() / "build/app");
  std::filesystem::create_directories(folder.Path() / "other/bin");
  std::filesystem::create_directories(folder.Path() / "other/libexec");
  folder.Make("other/libexec/pelix3", "a file, not the helper folder");

  // The helper folder is libexec/pelix3 beside the program's bin folder; a trailing slash changes
  // nothing.
  EXPECT_EQ(InstalledHelperDir("/usr/bin"), "/usr/libexec/pelix3");
  EXPECT_EQ(InstalledHelperDir("/usr/bin/"), "/usr/libexec/pelix3");
  // A program counts as installed only when that helper folder exists as a folder: a build folder,
  // a file named pelix3 and an empty path do not count.
  EXPECT_TRUE(IsInstalledProgram(prefix / "bin"));
  EXPECT_FALSE(IsInstalledProgram(folder.Path() / "build/app"));
  EXPECT_FALSE(IsInstalledProgram(folder.Path() / "other/bin"));
  EXPECT_FALSE(IsInstalledProgram(""));
}

TEST(InstallLayout, SnapshotsGoToThePicturesFolderWhenTheProgramsFolderIsNoPlaceForThem) {
  const ScratchFolder folder;
  const std::string program = folder.Path();
  const std::string missing = folder.PathOf("gone");  // nobody can write there
  // A program that is not installed and has a usable folder gets that folder with one trailing
  // slash. An installed program, or a folder that does not exist, gets the pictures folder, unless
  // no pictures folder is known.
  EXPECT_EQ(DefaultImageDir(program, false, "/home/op/Pictures"), program + "/");
  EXPECT_EQ(DefaultImageDir(program + "/", false, "/home/op/Pictures"), program + "/");
  EXPECT_EQ(DefaultImageDir(program, true, "/home/op/Pictures"), "/home/op/Pictures/");
  EXPECT_EQ(DefaultImageDir(missing, false, "/home/op/Pictures/"), "/home/op/Pictures/");
  EXPECT_EQ(DefaultImageDir(program, true, ""), program + "/");
}

}  // namespace
}  // namespace pelix3
