// Hostile conf.ini files through ReadConfigurationFile, the way start-up
// reads them: binary garbage and a single line of 10 MB. Each is read whole
// and parsed without a crash or a hang; the settings it holds still apply
// and everything else is ignored. (A folder or FIFO named conf.ini is
// covered with the reader's other tests.)

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "config/configuration.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

// Random bytes of every value, "=" and line ends included.
std::string Garbage(size_t size) {
  std::mt19937 rng(4);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

constexpr size_t kTenMegabytes = 10u << 20;

TEST(HostileConfigurationFile, EachIsReadWholeAndOnlyItsSettingsApply) {
  const std::string longValue(kTenMegabytes, 'D');
  const struct {
    const char* name;
    std::string bytes;
    std::optional<std::string> imageDir;
    std::optional<bool> shown;
  } cases[] = {
      {"binary garbage between two settings",
       "SCREENSHOT=YES\r\n" + Garbage(1 << 20) + "\r\nIMAGE_PATH=/after/garbage/\r\n",
       "/after/garbage/", true},
      {"10 MB of one line without a key", std::string(kTenMegabytes, '#') + "x", std::nullopt,
       std::nullopt},
      {"10 MB of one line holding a setting", "IMAGE_PATH=/" + longValue, "/" + longValue,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    folder.Make(std::string(kConfigurationFileName), c.bytes);
    const Configuration got = ReadConfigurationFile(folder.Path().string());
    EXPECT_TRUE(got.imageDir == c.imageDir);  // not printed: it may be 10 MB
    EXPECT_EQ(got.snapshotButtonShown, c.shown);
  }
}

}  // namespace
}  // namespace pelix3
