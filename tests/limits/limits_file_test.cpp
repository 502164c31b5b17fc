/*
 * Checks the limits file grammar through ParseLimitsFile and reading from disk through
 * ReadLimitsFile. A line names one channel by number or by its exact caption, then "=". Four
 * bounds follow in the order red low, yellow low, yellow high, red high, each a number or "-", and
 * then an optional "after N". Blank lines and comment lines are skipped. Each GrammarCase lists
 * the channels that must end up limited and the bad lines with their numbers and reasons; a bad
 * line is skipped while the other lines still apply.
 */
#include "limits/limits_file.h"

#include <gtest/gtest.h>

#include <map>

#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

constexpr std::nullopt_t kNone = std::nullopt;

struct GrammarCase {
  const char* name;
  std::string_view text;
  // The fifth field is the after count, which is 1 when the line gives none: "28 = 0 10 4000 4400"
  // yields {0, 10, 4000, 4400, 1}.
  std::map<int, ChannelLimits> limited;  // every other channel has no limits
  std::vector<BadLimitsLine> bad;
};

// Each bound given must not exceed the next one given, even across dashes, though equal bounds
// pass. 9e2 reads as 900, while 2,5, inf and 1e999 are refused. LF, CR and CR LF each end one
// line, so in "\r\n\r\n28 0 1 2 3" the third line is number 3. A channel's first good line keeps
// it, but a bad line claims nothing, so a later good line for the same channel still applies.
const GrammarCase kGrammarCases[] = {
    {"empty file", "", {}, {}},
    {"channel number, four bounds", "28 = 0 10 4000 4400\n", {{28, {0, 10, 4000, 4400, 1}}}, {}},
    {"caption, dashes, after",
     "EPS.Curr 3v3 = - -5.5 4000 - after 3",
     {{28, {kNone, -5.5, 4000, kNone, 3}}},
     {}},
    {"tabs and spaces, AFTER in capitals",
     "\t110\t=\t-\t-\t500\t9e2  AFTER\t2 \r\n",
     {{110, {kNone, kNone, 500, 900, 2}}},
     {}},
    {"equal bounds allowed", "9 = - 1 1 -", {{9, {kNone, 1, 1, kNone, 1}}}, {}},
    {"no bound at all", "9 = - - - -", {{9, {}}}, {}},
    {"blank lines and comments, CR / CR LF / LF",
     "# note\r\n\r\n  \t \r  # indented\n33 = 1 2 3 4",
     {{33, {1, 2, 3, 4, 1}}},
     {}},
    {"line numbers count CR LF as one end",
     "\r\n\r\n28 0 1 2 3\n",
     {},
     {{3, "no \"=\" after the channel"}}},
    {"bad lines ignored, the others apply",
     "28 = 1 2 3\n29 = 1 2 3 4\n",
     {{29, {1, 2, 3, 4, 1}}},
     {{1, "expected 4 bounds (red low, yellow low, yellow high, red high), found 3"}}},
    {"no channel", "= 1 2 3 4", {}, {{1, "no channel before \"=\""}}},
    {"unknown caption", "EPS.Cur = 1 2 3 4", {}, {{1, "unknown channel \"EPS.Cur\""}}},
    {"captions in their own case",
     "eps.curr 3v3 = 1 2 3 4",
     {},
     {{1, "unknown channel \"eps.curr 3v3\""}}},
    {"caption of several channels",
     "ED.lastEvent = - - - 5",
     {},
     {{1, "\"ED.lastEvent\" names channels 3, 4, 5, 6: give one channel number"}}},
    {"channel number past the table",
     "111 = 1 2 3 4",
     {},
     {{1, "no channel 111 (channels are 0 to 110)"}}},
    {"huge channel number",
     "99999999999999999999 = 1 2 3 4",
     {},
     {{1, "no channel 99999999999999999999 (channels are 0 to 110)"}}},
    {"too many bounds",
     "28 = 1 2 3 4 5",
     {},
     {{1, "expected 4 bounds (red low, yellow low, yellow high, red high), found 5"}}},
    {"after before the fourth bound",
     "28 = 1 2 3 after 2",
     {},
     {{1, "expected 4 bounds (red low, yellow low, yellow high, red high), found 3"}}},
    {"comment after the bounds",
     "28 = 1 2 3 4 # battery",
     {},
     {{1, "a comment takes a line of its own"}}},
    {"bound not a number", "28 = 1 x 3 4", {}, {{1, "\"x\" is not a number"}}},
    {"decimal comma", "28 = 1 2,5 3 4", {}, {{1, "\"2,5\" is not a number"}}},
    {"infinite bound", "28 = 1 2 3 inf", {}, {{1, "\"inf\" is not a number"}}},
    {"out of double range", "28 = 1 2 3 1e999", {}, {{1, "\"1e999\" is not a number"}}},
    {"neighbours out of order", "28 = 1 2 3 2.5", {}, {{1, "yellow high 3 is above red high 2.5"}}},
    {"out of order across a dash", "28 = 5 - - 1", {}, {{1, "red low 5 is above red high 1"}}},
    {"after without a number",
     "28 = 1 2 3 4 after",
     {},
     {{1, "\"after\" takes one number of frames"}}},
    {"after with two numbers",
     "28 = 1 2 3 4 after 2 3",
     {},
     {{1, "\"after\" takes one number of frames"}}},
    {"after 0",
     "28 = 1 2 3 4 after 0",
     {},
     {{1, "\"after\" needs a whole number of at least 1, not \"0\""}}},
    {"after a fraction",
     "28 = 1 2 3 4 after 1.5",
     {},
     {{1, "\"after\" needs a whole number of at least 1, not \"1.5\""}}},
    {"the second line of a channel",
     "28 = 1 2 3 4\n# same channel by caption\nEPS.Curr 3v3 = 5 6 7 8",
     {{28, {1, 2, 3, 4, 1}}},
     {{3, "channel 28 already limited on line 1"}}},
    {"a bad line claims no channel",
     "28 = 1 2 3\n28 = 5 6 7 8",
     {{28, {5, 6, 7, 8, 1}}},
     {{1, "expected 4 bounds (red low, yellow low, yellow high, red high), found 3"}}},
};

TEST(ParseLimitsFile, GoodBadAndMissingLines) {
  for (const GrammarCase& c : kGrammarCases) {
    const LimitsFile file = ParseLimitsFile(c.text);
    // A channel not listed in the case must stay without limits, so a line that limits an extra
    // channel also fails.
    for (int channel = 0; channel < kChannelCount; ++channel) {
      const auto expected = c.limited.find(channel);
      if (expected == c.limited.end()) {
        EXPECT_FALSE(file.channels[channel]) << c.name << ", channel " << channel;
      } else {
        EXPECT_EQ(file.channels[channel], expected->second) << c.name << ", channel " << channel;
      }
    }
    EXPECT_EQ(file.badLines, c.bad) << c.name;
    // LimitsNothing depends only on the limited channels, so a text with nothing but bad lines
    // still limits nothing.
    EXPECT_EQ(file.LimitsNothing(), c.limited.empty()) << c.name;
    EXPECT_TRUE(file.readError.empty()) << c.name;
  }
}

TEST(ReadLimitsFile, ReadsAFileAndNamesWhatItCannotRead) {
  const ScratchFolder folder;
  // A CR LF file whose second line limits channel 57 by caption and whose third line, "x", has no
  // "=".
  const LimitsFile read = ReadLimitsFile(
      folder.Make("limits.ini", "# battery\r\nBAT.battery0Voltage = 6 6.5 - -\r\nx\r\n"));
  EXPECT_EQ(read.channels[57], (ChannelLimits{6, 6.5, kNone, kNone, 1}));
  ASSERT_EQ(read.badLines.size(), 1u);
  // The message puts the given file name and line number before the reason.
  EXPECT_EQ(DescribeBadLimitsLine("limits.ini", read.badLines[0]),
            "limits.ini, line 3: no \"=\" after the channel");

  // Both a missing file and a folder leave a read error and no limits.
  for (const std::string& path : {folder.PathOf("missing.ini"), folder.Path().string()}) {
    const LimitsFile unread = ReadLimitsFile(path);
    EXPECT_FALSE(unread.readError.empty()) << path;
    EXPECT_TRUE(unread.LimitsNothing()) << path;
  }
}

}  // namespace
}  // namespace pelix3
