/*
 * Checks ParseUtcTime, FormatUtcTime and ObtToUtc, which turn UTC texts into Unix seconds and
 * back.
 */
#include "config/utc_time.h"

#include <gtest/gtest.h>

namespace pelix3 {
namespace {

TEST(UtcTime, TextsAndSecondsRoundTrip) {
  struct Case {
    const char* text;
    int64_t unixSeconds;
  };
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},         {"2000-01-01T00:00:00Z", 946684800},
      {"2000-02-29T23:59:59Z", 951868799}, {"2014-08-02T10:20:30Z", 1406974830},
      {"1969-12-31T23:59:59Z", -1},        {"2106-02-07T06:28:15Z", 4294967295},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseUtcTime(c.text), c.unixSeconds);
    EXPECT_EQ(FormatUtcTime(c.unixSeconds), c.text);
  }
  EXPECT_EQ(ParseUtcTime("2000-01-01T00:00:00+00:00"), 946684800);
  // 86400 + 61 seconds is one day, one minute and one second after the default epoch, which is
  // therefore 2000-01-01T00:00:00Z.
  EXPECT_EQ(ObtToUtc(86400 + 61, *ParseUtcTime(kDefaultObtEpoch)), "2000-01-02T00:01:01Z");
}

TEST(UtcTime, OtherTextsAreRefused) {
  // Refused: a missing time, a space or no zone, days that do not exist such as 2001-02-29 and
  // 2000-04-31, hour 24, a non-zero offset and a non-digit.
  for (const char* text :
       {"", "2000-01-01", "2000-01-01 00:00:00Z", "2000-01-01T00:00:00", "2001-02-29T00:00:00Z",
        "2000-13-01T00:00:00Z", "2000-04-31T00:00:00Z", "2000-01-01T24:00:00Z",
        "2000-01-01T00:00:00+01:00", "20a0-01-01T00:00:00Z"}) {
    EXPECT_FALSE(ParseUtcTime(text)) << text;
  }
}

}  // namespace
}  // namespace pelix3
