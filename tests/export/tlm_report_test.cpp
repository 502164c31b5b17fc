/*
 * Checks the plain-text housekeeping report: PadRight's padding, the line layout BuildTlmReport
 * gives a set of rows, the rows ReportRowsForFrame makes from a stored frame, and the WriteTlmFile
 * command. FixtureRows gives every channel a caption and a value from its index, then replaces the
 * first six rows with edge cases. This lets the layout test check ordinary, empty and overlong
 * fields as well as the last line. The command test runs in a fresh folder from mkdtemp, where
 * pass1.log yields the report pass1.tlm beside it.
 */
#include "export/tlm_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "decoder/channel_table.h"

namespace pelix3 {
namespace {

// Padding only adds spaces on the right. A text already at or past the width, or any width of zero
// or less, comes back unchanged, so "abcdef" at width 5 keeps all six characters.
TEST(PadRightTest, FillsShortTextsAndNeverCuts) {
  struct Case {
    std::string_view text;
    int width;
    std::string_view expected;
  };
  const Case cases[] = {
      {"mA", 8, "mA      "},   {"", 3, "   "},  {"abcde", 5, "abcde"},
      {"abcdef", 5, "abcdef"}, {"ab", 0, "ab"}, {"ab", -4, "ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PadRight(c.text, c.width), c.expected) << c.text << " / " << c.width;
  }
}

// Splits at each CR LF, so a lone LF would stay inside a line. The expectation fails when any
// bytes follow the last CR LF, so the report must end with a line end.
std::vector<std::string> SplitAtCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

std::array<ReportRow, kReportedChannelCount> FixtureRows() {
  std::array<ReportRow, kReportedChannelCount> rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i] = {"Channel " + std::to_string(i), std::to_string(i), ""};
  }
  rows[0] = {"Battery Voltage", "7,42", "V"};
  rows[1] = {"Battery Current", "-120", "mA"};
  rows[2] = {"Mode", "", ""};  // an empty value field
  rows[3] = {"Reset Count", "7", ""};
  rows[4] = {"Board Temp", "12345678901", "degC"};           // 11 characters: one too many
  rows[5] = {"Magnetometer X axis raw (signed)!", "1", ""};  // 33 characters
  return rows;
}

TEST(TlmReportTest, LaysOutHeaderAndChannelPairs) {
  const std::string report = BuildTlmReport(FixtureRows());
  // The first LF must come right after a CR, and the counts of LF and CR must match.
  EXPECT_EQ(report.find('\n'), report.find("\r\n") + 1);
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'),
            std::count(report.begin(), report.end(), '\r'));

  const std::vector<std::string> lines = SplitAtCrLf(report);
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[0], "Pelix-3 Telemetry Decoder   housekeeping frame report");
  EXPECT_EQ(lines[0].size(), lines[1].size());
  EXPECT_EQ(lines[1], std::string(53, '='));
  EXPECT_EQ(lines[2], "");

  EXPECT_EQ(lines[3],
            "Battery Voltage                 7,42      V          |  "
            "Battery Current                 -120      mA      ");
  EXPECT_EQ(lines[4],
            "Mode                                                 |  "
            "Reset Count                     7                 ");
  // Overlong fields are written whole and push the rest of the line right.
  EXPECT_EQ(lines[5],
            "Board Temp                      12345678901degC       |  "
            "Magnetometer X axis raw (signed)!1                 ");

  // Channel 109 is the last right-hand entry; every pair line is at least 106 long.
  EXPECT_EQ(lines[57],
            "Channel 108                     108                  |  "
            "Channel 109                     109               ");
  for (size_t n = 3; n < lines.size(); ++n) {
    EXPECT_GE(lines[n].size(), 106u) << "line " << n + 1;
    EXPECT_EQ(lines[n].find("Channel 110"), std::string::npos);
  }
}

// ADD_FAILURE marks the test failed without stopping it, so 0 comes back and the later checks
// still run.
size_t FirstChannelShownAs(DisplayFormat format) {
  for (size_t i = 0; i < kReportedChannelCount; ++i) {
    if (kChannelTable[i].display == format) return i;
  }
  ADD_FAILURE() << "no channel in this format";
  return 0;
}

// With ',' as the separator, a Fixed2 value shows two decimals, and -0.004 keeps its minus sign.
// An Integer value too large to show leaves the field empty. The check on fixed + 1 takes that
// channel to be Fixed2 as well.
TEST(TlmReportTest, RowsOfAStoredFrameReadAsTheValueFields) {
  FrameRecord frame;
  const size_t fixed = FirstChannelShownAs(DisplayFormat::Fixed2);
  const size_t whole = FirstChannelShownAs(DisplayFormat::Integer);
  frame.values[fixed] = -1.5;
  frame.values[fixed + 1] = -0.004;  // negative, though it rounds to zero
  frame.values[whole] = 1e12;        // beyond what an Integer field can show

  const auto rows = ReportRowsForFrame(frame, ',');
  EXPECT_EQ(rows[fixed].caption, kChannelTable[fixed].caption);
  EXPECT_EQ(rows[fixed].unit, kChannelTable[fixed].unit);
  EXPECT_EQ(rows[fixed].value, "-1,50");
  EXPECT_EQ(rows[fixed + 1].value, "-0,00");
  EXPECT_EQ(rows[whole].value, "");
  EXPECT_EQ(rows[109].caption, kChannelTable[109].caption);
}

TEST(TlmReportTest, WriteCommandReportsWhatHappened) {
  namespace fs = std::filesystem;
  // mkdtemp rewrites the XXXXXX in place, which is why the string's own buffer is passed. It
  // returns null when no folder can be made.
  std::string pattern = (fs::temp_directory_path() / "pelix3-tlm-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const auto rows = FixtureRows();

  EXPECT_EQ(WriteTlmFile("", rows), "no input file");
  EXPECT_TRUE(fs::is_empty(folder));

  const std::string log = (folder / "pass1.log").string();
  const std::string report = (folder / "pass1.tlm").string();
  EXPECT_EQ(WriteTlmFile(log, rows), report + " has been written");
  std::ifstream in(report, std::ios::binary);
  // Binary mode keeps the CR LF bytes untranslated, so the file must match the built report byte
  // for byte.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), BuildTlmReport(rows));

  const std::string missing = (folder / "gone" / "pass1.tlm").string();
  EXPECT_EQ(WriteTlmFile((folder / "gone" / "pass1.log").string(), rows),
            missing + " could not be written: No such file or directory");
  fs::remove_all(folder);
}

}  // namespace
}  // namespace pelix3
