/*
 * Pins down how settings text becomes a Configuration: LoadConfiguration parses a string in
 * memory, and ReadConfigurationFile reads conf.ini from a given folder and parses it the same way.
 * Each optional field stays empty unless a recognised line sets it, so comparing with std::nullopt
 * shows that a line was ignored. A later line for the same key replaces an earlier one.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/utc_time.h"

namespace pelix3 {
namespace {

// An empty imageDir or shown means the text sets no such key; text is a string_view so that a case
// can hold NUL bytes.
struct ConfigurationCase {
  const char* name;
  std::string_view text;
  std::optional<std::string> imageDir;
  std::optional<bool> shown;
};

// Keys match in any case and spaces round '=' are trimmed, but tabs are not, so 'SCREENSHOT\t'
// names no key and 'YES\t' is no yes. SCREENSHOT is shown only when its whole value is YES in some
// case, so a trailing '# shown' or a NUL byte hides it.
const ConfigurationCase kCases[] = {
    {"empty file", "", std::nullopt, std::nullopt},
    {"small key, spaces round =", "image_path = /data/Shots/\r\n", "/data/Shots/", std::nullopt},
    {"value keeps its case", "IMAGE_PATH=/home/Op/Pics/", "/home/Op/Pics/", std::nullopt},
    {"empty path", "IMAGE_PATH=", "", std::nullopt},
    {"value holding =", "IMAGE_PATH=/a=b/", "/a=b/", std::nullopt},
    {"yes in any case", "screenshot=yEs\r\n", std::nullopt, true},
    {"other value hides", "SCREENSHOT=NO\r\n", std::nullopt, false},
    {"empty value hides", "SCREENSHOT=\r\n", std::nullopt, false},
    {"no comment after a value", "SCREENSHOT=YES # shown\r\n", std::nullopt, false},
    {"comment line", "#SCREENSHOT=NO\r\n", std::nullopt, std::nullopt},
    {"spaces before # are no comment", "  #SCREENSHOT=NO\r\n", std::nullopt, std::nullopt},
    {"tab before =", "SCREENSHOT\t=NO\r\n", std::nullopt, std::nullopt},
    {"tab is not trimmed from a value", "SCREENSHOT=YES\t\r\n", std::nullopt, false},
    {"line without =", "SCREENSHOT\r\n", std::nullopt, std::nullopt},
    {"unknown and HEXFILE keys", "HEXFILE=YES\r\nCOLOUR=red\r\n", std::nullopt, std::nullopt},
    {"last wins", "SCREENSHOT=NO\r\nIMAGE_PATH=/a/\r\nSCREENSHOT=YES\r\nIMAGE_PATH=/b/", "/b/",
     true},
    {"CR only", "SCREENSHOT=NO\rIMAGE_PATH=/c/\r", "/c/", false},
    {"LF only", "SCREENSHOT=NO\nIMAGE_PATH=/d/\n", "/d/", false},
    {"last line without end", "IMAGE_PATH=/e/\r\nSCREENSHOT=NO", "/e/", false},
    {"empty lines", "\r\n\r\n\nSCREENSHOT=NO\r\n\r\n", std::nullopt, false},
    {"NUL bytes stay in the line", std::string_view("SCREENSHOT=YES\0\r\n", 17), std::nullopt,
     false},
};

TEST(LoadConfiguration, ParsesEachKindOfLine) {
  for (const ConfigurationCase& c : kCases) {
    const Configuration got = LoadConfiguration(c.text);
    EXPECT_EQ(got.imageDir, c.imageDir) << c.name;
    EXPECT_EQ(got.snapshotButtonShown, c.shown) << c.name;
  }
}

TEST(LoadConfiguration, ObtEpochInAnyCaseAndLastWins) {
  // Key and value both match in any case: 't' and 'z' in lower case still give 1262304000. The
  // second check ends on the default's own time, which shows that the last line wins, not the
  // first.
  EXPECT_EQ(LoadConfiguration("obt_epoch = 2010-01-01t00:00:00z\r\n").obtEpoch, 1262304000);
  EXPECT_EQ(LoadConfiguration("OBT_EPOCH=2010-01-01T00:00:00Z\nOBT_EPOCH=2000-01-01T00:00:00Z\n")
                .obtEpoch,
            kDefaultObtEpochSeconds);
  // A value that is no moment leaves what was read before.
  EXPECT_EQ(LoadConfiguration("OBT_EPOCH=2010-01-01T00:00:00Z\nOBT_EPOCH=yesterday\n").obtEpoch,
            1262304000);
  // An empty value, a date without a time and a commented line each leave obtEpoch unset.
  EXPECT_FALSE(LoadConfiguration("OBT_EPOCH=\n").obtEpoch);
  EXPECT_FALSE(LoadConfiguration("OBT_EPOCH=2010-01-01\n").obtEpoch);
  EXPECT_FALSE(LoadConfiguration("#OBT_EPOCH=2010-01-01T00:00:00Z\n").obtEpoch);
  // The default in seconds is the default's text.
  EXPECT_EQ(ParseUtcTime(kDefaultObtEpoch), kDefaultObtEpochSeconds);
}

// OBT_EPOCH counts only as a UTC time; anything else leaves the default.
TEST(LoadConfiguration, ObtEpochIsAUtcTimeOrNothing) {
  // 2021-02-30 is no real day, so that line is refused and the earlier 946684800 stays; a '+00:00'
  // offset is taken like 'Z'.
  const struct {
    std::string_view text;
    std::optional<int64_t> epoch;
  } cases[] = {
      {"obt_epoch = 2020-02-29T12:00:00Z\r\n", 1582977600},
      {"OBT_EPOCH=1970-01-01T00:00:00+00:00", 0},
      {"OBT_EPOCH=2000-01-01T00:00:00Z\nOBT_EPOCH=2021-02-30T00:00:00Z\n", 946684800},
      {"OBT_EPOCH=2000-01-01\n", std::nullopt},
      {"OBT_EPOCH=\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadConfiguration(c.text).obtEpoch, c.epoch) << c.text;
}

// Each test gets its own folder named by process id and test name, emptied first so that leftovers
// of an earlier run cannot be read as conf.ini.
class ConfigurationFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("pelix3_conf_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ConfigurationFile, ReadsTheFileBesideTheProgram) {
  // The ofstream is a temporary, so the file is closed and flushed at the end of this statement,
  // before it is read.
  std::ofstream(dir_ / "conf.ini") << "IMAGE_PATH=/x/\r\nSCREENSHOT=no\r\n";
  const Configuration got = ReadConfigurationFile(dir_.string());
  EXPECT_EQ(got.imageDir, "/x/");
  EXPECT_EQ(got.snapshotButtonShown, false);
}

// A missing file, a folder and a FIFO each leave the settings unset; reaching the last check also
// shows that the reader returns instead of waiting for a writer.
TEST_F(ConfigurationFile, AnythingButARegularFileChangesNothing) {
  EXPECT_FALSE(ReadConfigurationFile(dir_.string()).imageDir);  // missing

  std::filesystem::create_directory(dir_ / "conf.ini");
  EXPECT_FALSE(ReadConfigurationFile(dir_.string()).imageDir);  // a folder
  std::filesystem::remove(dir_ / "conf.ini");

  // A FIFO without a writer would block a plain open for reading.
  ASSERT_EQ(::mkfifo((dir_ / "conf.ini").c_str(), 0600), 0);
  EXPECT_FALSE(ReadConfigurationFile(dir_.string()).snapshotButtonShown);
}

}  // namespace
}  // namespace pelix3
