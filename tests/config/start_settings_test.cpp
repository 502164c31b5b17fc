/*
 * Checks LoadStartSettings end to end against real files in a scratch folder. It picks the
 * settings files for an installed or a self-contained program and merges them. It then turns the
 * result into the snapshot folder, the limits file, the archive file and the OBT epoch. Relative
 * paths in a file are resolved from that file's folder, and missing settings fall back to defaults
 * that depend on where the program lies.
 */
#include "config/start_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

// An installed program's folders in a scratch prefix, a program run from its
// own folder beside it, and a user's configuration folder.
class StartSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A real system settings file would be read before the user's on an installed layout and
    // change every expected value, so the tests do not run there.
    if (fs::exists(kSystemSettingsFile)) GTEST_SKIP() << "this machine has a system settings file";
    fs::create_directories(folder_.Path() / "usr/bin");
    fs::create_directories(folder_.Path() / "usr/libexec/pelix3");
    fs::create_directories(folder_.Path() / "build/app");
    fs::create_directories(folder_.Path() / "config/pelix3");
  }

  std::string Installed() const { return folder_.PathOf("usr/bin"); }
  std::string Build() const { return folder_.PathOf("build/app"); }
  // The user has a config folder and a home folder but no data folder, so the archive falls back
  // to the home folder.
  UserFolders User() const { return {folder_.PathOf("config"), folder_.PathOf("home"), ""}; }
  std::string Pictures() const { return folder_.PathOf("home/Pictures"); }

  ScratchFolder folder_;
};

// The file beside an installed program is ignored even though it sets SCREENSHOT=YES; lower-case
// keys and 't' and 'z' in the time still count.
TEST_F(StartSettingsTest, InstalledProgramReadsTheUsersFileNotTheOneBesideIt) {
  folder_.Make("usr/bin/conf.ini", "IMAGE_PATH=/beside/\nSCREENSHOT=YES\n");
  folder_.Make("config/pelix3/conf.ini",
               "image_path = /shots/\nSCREENSHOT=no\nobt_epoch = 2020-06-30t12:00:00z\n");
  const StartSettings settings = LoadStartSettings(Installed(), User(), Pictures());
  EXPECT_EQ(settings.imageDir, "/shots/");
  EXPECT_EQ(settings.obtEpoch, 1593518400);
  EXPECT_EQ(settings.snapshotButtonShown, false);
  EXPECT_FALSE(settings.imageDirIsPicturesFolder);
}

TEST_F(StartSettingsTest, ProgramInItsOwnFolderReadsOnlyTheFileBesideIt) {
  folder_.Make("build/app/conf.ini", "SCREENSHOT=NO\n");
  folder_.Make("config/pelix3/conf.ini", "IMAGE_PATH=/shots/\nSCREENSHOT=YES\n");
  const StartSettings settings = LoadStartSettings(Build(), User(), Pictures());
  // The user's IMAGE_PATH is not read, so the folder falls back to the program's own, with a
  // trailing slash, and OBT_EPOCH falls back to its default.
  EXPECT_EQ(settings.imageDir, Build() + "/");
  EXPECT_EQ(settings.snapshotButtonShown, false);
  EXPECT_EQ(settings.obtEpoch, kDefaultObtEpochSeconds);
  EXPECT_FALSE(settings.imageDirIsPicturesFolder);
}

// IMAGE_PATH names a folder whether or not it ends in "/"; "~" at its start
// is the home folder, elsewhere a plain character.
TEST_F(StartSettingsTest, ImagePathNamesAFolder) {
  const std::string home = folder_.PathOf("home");
  // A trailing slash is added when it is missing; '~op' is not expanded, and an empty IMAGE_PATH
  // stays empty rather than falling back.
  const struct {
    const char* written;
    std::string imageDir;
  } cases[] = {{"/shots/", "/shots/"},
               {"/shots", "/shots/"},
               {"~/shots", home + "/shots/"},
               {"~", home + "/"},
               {"~op/shots", "~op/shots/"},
               {"/a/~/b", "/a/~/b/"},
               {"", ""}};
  for (const auto& c : cases) {
    // Make replaces the previous case's conf.ini, so each case is read alone.
    folder_.Make("build/app/conf.ini", std::string("IMAGE_PATH=") + c.written + "\n");
    EXPECT_EQ(LoadStartSettings(Build(), User(), Pictures()).imageDir, c.imageDir) << c.written;
  }
}

// The limits file: LIMITS (a relative one from the folder of the file that
// names it, an empty one for none), else limits.ini beside the settings files.
TEST_F(StartSettingsTest, LimitsFileNamedOrFoundBesideTheSettings) {
  const std::string none;
  // When both the program's folder and the user's folder hold limits.ini, the installed program
  // takes the user's.
  const struct {
    const char* name;
    std::string programDir;
    std::vector<std::pair<std::string, std::string>> files;
    std::string limitsFile;
  } cases[] = {
      {"none anywhere", Build(), {}, none},
      {"beside the program",
       Build(),
       {{"build/app/limits.ini", ""}},
       folder_.PathOf("build/app/limits.ini")},
      {"installed: the user's",
       Installed(),
       {{"usr/bin/limits.ini", ""}, {"config/pelix3/limits.ini", ""}},
       folder_.PathOf("config/pelix3/limits.ini")},
      {"LIMITS relative to its settings file",
       Installed(),
       {{"config/pelix3/conf.ini", "limits = pass/limits-b.ini\n"}},
       folder_.PathOf("config/pelix3/pass/limits-b.ini")},
      {"LIMITS absolute",
       Build(),
       {{"build/app/conf.ini", "LIMITS=/srv/limits.ini\n"}},
       "/srv/limits.ini"},
      {"LIMITS empty: none",
       Build(),
       {{"build/app/conf.ini", "LIMITS=\n"}, {"build/app/limits.ini", ""}},
       none},
  };
  for (const auto& c : cases) {
    const ScratchFolder& folder = folder_;
    for (const auto& [name, text] : c.files) folder.Make(name, text);
    EXPECT_EQ(LoadStartSettings(c.programDir, User(), Pictures()).limitsFile, c.limitsFile)
        << c.name;
    // Each case's files are removed again so that the next case never sees them; an empty LIMITS
    // wins even over a limits.ini lying beside the settings.
    for (const auto& [name, text] : c.files) fs::remove(folder.PathOf(name));
  }
}

// The archive: ARCHIVE (relative from its settings file's folder; "off" in
// any case or empty for none), else mission.sqlite in the user's data folder.
TEST_F(StartSettingsTest, ArchiveFileNamedOrInTheUsersDataFolder) {
  // Archive defaults: XDG_DATA_HOME/pelix3/mission.sqlite, else
  // HOME/.local/share/pelix3/mission.sqlite. A relative data folder is ignored, and with neither
  // folder there is no archive.
  const UserFolders xdg{.xdgConfigHome = folder_.PathOf("config"),
                        .home = folder_.PathOf("home"),
                        .xdgDataHome = folder_.PathOf("data")};
  const UserFolders relativeXdg{.xdgConfigHome = "", .home = "/home/op", .xdgDataHome = "data"};
  const UserFolders nowhere{};
  const struct {
    const char* name;
    std::string programDir;
    UserFolders user;
    const char* settings;  // the conf.ini beside the program or the user's
    std::string archiveFile;
  } cases[] = {
      {"XDG_DATA_HOME", Build(), xdg, "", folder_.PathOf("data/pelix3/mission.sqlite")},
      {"HOME", Build(), User(), "", folder_.PathOf("home/.local/share/pelix3/mission.sqlite")},
      {"relative XDG_DATA_HOME ignored", Build(), relativeXdg, "",
       "/home/op/.local/share/pelix3/mission.sqlite"},
      {"no folder at all", Build(), nowhere, "", ""},
      {"off", Build(), xdg, "archive = Off\n", ""},
      {"empty", Build(), xdg, "ARCHIVE=\n", ""},
      {"absolute", Build(), xdg, "ARCHIVE=/srv/m.sqlite\n", "/srv/m.sqlite"},
      {"relative to its settings file", Installed(), xdg, "ARCHIVE=db/m.sqlite\n",
       folder_.PathOf("config/pelix3/db/m.sqlite")},
  };
  for (const auto& c : cases) {
    // The two programs read their settings from different places, so the case's text goes beside
    // the build program or into the user's folder.
    const std::string conf =
        c.programDir == Build() ? "build/app/conf.ini" : "config/pelix3/conf.ini";
    // An empty settings text still makes an empty file, which leaves the archive at its default.
    folder_.Make(conf, c.settings);
    EXPECT_EQ(LoadStartSettings(c.programDir, c.user, Pictures()).archiveFile, c.archiveFile)
        << c.name;
    fs::remove(folder_.PathOf(conf));
  }
}

// Without IMAGE_PATH, a build program writes into its own folder. An installed program, or one
// whose folder is missing, uses the pictures folder and says so through imageDirIsPicturesFolder.
TEST_F(StartSettingsTest, WithoutImagePathPicturesGoWhereTheProgramMayWriteThem) {
  const struct {
    const char* name;
    std::string programDir;
    std::string imageDir;
    bool picturesFolder;
  } cases[] = {
      {"own folder", Build(), Build() + "/", false},
      {"installed", Installed(), Pictures() + "/", true},
      {"own folder cannot be written", folder_.PathOf("gone"), Pictures() + "/", true},
  };
  for (const auto& c : cases) {
    const StartSettings settings = LoadStartSettings(c.programDir, User(), Pictures());
    EXPECT_EQ(settings.imageDir, c.imageDir) << c.name;
    EXPECT_EQ(settings.imageDirIsPicturesFolder, c.picturesFolder) << c.name;
    // No file sets SCREENSHOT here, and the button setting then tests false.
    EXPECT_FALSE(settings.snapshotButtonShown) << c.name;
  }
}

}  // namespace
}  // namespace pelix3
