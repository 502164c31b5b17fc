#include "export/csv_writer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/frame_table_access.h"

namespace pelix3 {
namespace {

std::string Repeat(std::string_view text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out.append(text);
  return out;
}

// The file cut at its CR LF line ends; a text not ending in CR LF shows up
// as a last line holding the rest.
std::vector<std::string> Lines(std::string_view csv) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.emplace_back(csv.substr(start, end - start));
  }
  if (start != csv.size()) lines.emplace_back(csv.substr(start));
  return lines;
}

TEST(BuildCsvTest, EmptyTableGivesTheHeaderOfAllCaptionsAlone) {
  const FrameTable table;
  const std::string csv = BuildCsv(table, ChannelTableCaptions(), '.');
  ASSERT_EQ(Lines(csv).size(), 1u);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), ';'), kChannelCount);
  // Repeated captions stay repeated; spaces and punctuation are kept as they are.
  EXPECT_TRUE(
      csv.starts_with("OBT.time;OBT.uptime;TMTCM.lastTcSign;ED.lastEvent;ED.lastEvent;ED.lastEvent;"
                      "ED.lastEvent;ED.eventCount;MM.mode;"));
  EXPECT_NE(csv.find(";SA +Y Deploy+ Curr;"), std::string::npos);
  EXPECT_TRUE(csv.ends_with(";MagqDutyN2;dbSwitchEnable;Magn F (calc.);\r\n"));
}

TEST(BuildCsvTest, FramesInTheFixedTwoPictureWithTheGivenSeparator) {
  FrameTable table;
  // Entry 3 holds a frame of an earlier decode: above FrameCount, not written.
  StoreValue(table, 3, 0, 99.0);
  table.CountFrame();
  StoreValue(table, 1, 0, 5.0);
  StoreValue(table, 1, 1, -1.5);
  StoreValue(table, 1, 2, 12.348);
  StoreValue(table, 1, 3, 0.004);
  StoreValue(table, 1, 4, -0.004);
  StoreValue(table, 1, 5, -2147483648.0);
  StoreValue(table, 1, 110, 364.9500000000001);
  table.CountFrame();
  StoreValue(table, 2, 0, 4428.10071);

  ChannelCaptions captions = ChannelTableCaptions();
  captions[0] = "time";
  const std::string csv = BuildCsv(table, captions, ',');

  EXPECT_TRUE(csv.starts_with("time;OBT.uptime;"));
  const auto lines = Lines(csv);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1],
            "5,00;-1,50;12,35;0,00;-0,00;-2147483648,00;" + Repeat("0,00;", 104) + "364,95;");
  EXPECT_EQ(lines[2], "4428,10;" + Repeat("0,00;", 110));
  EXPECT_TRUE(csv.ends_with(";\r\n"));
}

// Every frame in order (the lines are built in parts side by side), and a
// long run of frames counted above the capacity, each an empty line.
TEST(BuildCsvTest, EveryFrameInOrderAndFramesAboveTheCapacityAsEmptyLines) {
  constexpr int kAbove = 6000;
  FrameTable table;
  for (int i = 0; i < kFrameCapacity + kAbove; ++i) table.CountFrame();
  for (int32_t k = 1; k <= kFrameCapacity; ++k) StoreValue(table, k, 0, k);
  const std::string csv = BuildCsv(table, ChannelTableCaptions(), '.');
  const auto lines = Lines(csv);
  ASSERT_EQ(lines.size(), static_cast<size_t>(1 + kFrameCapacity + kAbove));
  const std::string zeros = Repeat("0.00;", 110);
  for (int32_t k = 1; k <= kFrameCapacity; ++k)
    ASSERT_EQ(lines[static_cast<size_t>(k)], std::to_string(k) + ".00;" + zeros) << k;
  for (size_t line = kFrameCapacity + 1; line < lines.size(); ++line) ASSERT_EQ(lines[line], "");
  EXPECT_TRUE(csv.ends_with(";\r\n" + Repeat("\r\n", kAbove)));
}

// Written piece by piece, the file is the same bytes BuildCsv makes; a sink
// that refuses a piece stops the writing, and is not called again.
TEST(WriteCsvTest, PiecesMakeTheSameFileAndARefusalStopsIt) {
  FrameTable table;
  for (int32_t k = 1; k <= 4000; ++k) {
    table.CountFrame();
    StoreValue(table, k, k % kChannelCount, k * 1.25);
  }
  const std::string whole = BuildCsv(table, ChannelTableCaptions(), ',');
  std::string pieces;
  int calls = 0;
  EXPECT_TRUE(WriteCsv(table, ChannelTableCaptions(), ',', [&](std::string_view piece) {
    pieces.append(piece);
    ++calls;
    return true;
  }));
  EXPECT_EQ(pieces, std::string_view(whole));
  EXPECT_GT(calls, 2);

  int callsAfterRefusal = 0;
  EXPECT_FALSE(WriteCsv(table, ChannelTableCaptions(), ',', [&](std::string_view) {
    ++callsAfterRefusal;
    return callsAfterRefusal < 2;  // the header is taken, the first lines are not
  }));
  EXPECT_EQ(callsAfterRefusal, 2);
}

}  // namespace
}  // namespace pelix3
