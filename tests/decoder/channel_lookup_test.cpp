#include "decoder/channel_lookup.h"

#include <gtest/gtest.h>

#include "decoder/channel_table.h"

namespace pelix3 {
namespace {

TEST(ChannelLookup, NumbersAndCaptionsNameTheirChannels) {
  struct Case {
    const char* name;
    std::vector<int> channels;
  };
  const Case cases[] = {
      {"0", {0}},
      {"110", {110}},
      {"057", {57}},
      {"111", {}},
      {"-1", {}},
      {"BAT.battery0Voltage", {57}},
      {"bat.battery0voltage", {57}},
      {"ED.lastEvent", {3, 4, 5, 6}},
      {"AMAC.arrayTemp", {77, 78, 79, 80, 81, 82, 83, 84}},
      {"EPS.Curr 3v3", {28}},
      {"Magn F (calc.)", {110}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookUpChannel(c.name).channels, c.channels) << c.name;
  }
}

TEST(ChannelLookup, UnknownNamesOfferCloseCaptions) {
  struct Case {
    const char* name;
    int expectedFirst;  // the closest caption's first channel
  };
  const Case cases[] = {
      {"BAT.battery0Volt", 57},    // cut short: held by the caption
      {"BAT.batery0Voltage", 57},  // a letter missing
      {"EPS.Curr 3V4", 28},        // a letter wrong
      {"uptime", 1},               // part of "OBT.uptime"
  };
  for (const Case& c : cases) {
    const ChannelLookup lookup = LookUpChannel(c.name);
    EXPECT_TRUE(lookup.channels.empty()) << c.name;
    ASSERT_FALSE(lookup.closeMatches.empty()) << c.name;
    EXPECT_EQ(lookup.closeMatches.front(), c.expectedFirst) << c.name;
    EXPECT_LE(lookup.closeMatches.size(), 5u);
  }
  // A shared caption is offered once, by its first channel.
  const std::vector<int> temps = LookUpChannel("AMAC.arrayTmp").closeMatches;
  EXPECT_EQ(std::count(temps.begin(), temps.end(), 77), 1);
  EXPECT_EQ(std::count(temps.begin(), temps.end(), 78), 0);
  EXPECT_TRUE(LookUpChannel("no such thing at all").closeMatches.empty());
}

}  // namespace
}  // namespace pelix3
