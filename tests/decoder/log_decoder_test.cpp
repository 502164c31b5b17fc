/*
 * Checks DecodeLogText and DecodeLogFile against a reference decoder and against worked cases.
 * Lines are built with EncodeFrameLine and EncodePayload from random or fixed RawFields and
 * decoded into a FrameTable. Each stored entry is then compared, bit for bit, with what
 * reference::DecodeLine makes of the same line. Entries are numbered from 1, and FrameCount goes
 * on rising across decodes and past the capacity until ResetCount is called. The file tests work
 * in a per-process temporary folder that is made in SetUp and removed in TearDown.
 */
#include "decoder/log_decoder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "devtools/frame_encoder.h"
#include "tests/support/frame_table_access.h"
#include "tests/support/reference_decoder.h"

namespace pelix3 {
namespace {

// Compares the raw 64-bit patterns rather than the doubles, so -0.0 against 0.0 counts as a
// mismatch and two identical NaNs count as a match; EXPECT_EQ on the doubles would get both of
// these the other way round.
void ExpectSameBits(double actual, double expected, const std::string& where) {
  uint64_t a = 0;
  uint64_t e = 0;
  std::memcpy(&a, &actual, sizeof a);
  std::memcpy(&e, &expected, sizeof e);
  EXPECT_EQ(a, e) << where << ": " << actual << " vs " << expected;
}

// The reference must call the line a frame before entry k is read. A failed ASSERT here ends only
// this helper, not the calling test. Every one of the kChannelCount channels is compared by bits,
// and the message names the frame and the channel.
void ExpectEntryMatchesReference(const FrameTable& table, int32_t k, std::string_view line) {
  const reference::ReferenceFrame expected = reference::DecodeLine(line);
  ASSERT_TRUE(expected.isFrame) << line;
  const FrameRecord* entry = table.Entry(k);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->label, expected.label);
  for (int c = 0; c < kChannelCount; ++c) {
    ExpectSameBits(entry->values[static_cast<size_t>(c)], expected.values[static_cast<size_t>(c)],
                   "frame " + std::to_string(k) + " channel " + std::to_string(c));
  }
}

// A five-character label: a letter and a number.
std::string Label(char letter, int number) {
  // Label('F', 1002) gives "F1002", the label the second-decode test reads back.
  std::string label(1, letter);
  label.append(std::to_string(number));
  return label;
}

// Each channel below kCutChannelCount gets a random value masked to its table width, so a 12-bit
// channel keeps only its low 12 bits. Width 32 is handled apart because 1u << 32 is undefined.
// Fields from kCutChannelCount up stay zero from the value-initialised array.
RawFields RandomFields(std::mt19937& rng) {
  RawFields fields{};
  for (int c = 0; c < kCutChannelCount; ++c) {
    const int width = kChannelTable[static_cast<size_t>(c)].width;
    const uint32_t mask = width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1);
    fields[static_cast<size_t>(c)] = static_cast<uint32_t>(rng()) & mask;
  }
  return fields;
}

TEST(DecodeLogText, AgreesWithTheLiteralRulesOnVariedLines) {
  // The fixed seed makes the same 300 lines on every run. i % 6 picks the damage (1 cut, 2
  // mangled, 3 lengthened, the rest untouched), i % 2 picks EncodeFrameLine's flag and i % 4 adds
  // a CR, so these variants meet in many combinations.
  std::mt19937 rng(1234);
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) {
    std::string payload = EncodePayload(RandomFields(rng));
    switch (i % 6) {
      case 1:  // cut short anywhere, inside a field or not
        // rng() % size ranges from 0 to size - 1, so the payload always ends up shorter and may
        // become empty.
        payload.resize(rng() % payload.size());
        break;
      case 2:  // lower-case digits and stray non-hex characters
        for (char& ch : payload) {
          if (rng() % 5 == 0) ch = static_cast<char>(std::tolower(ch));
          // Picks one of the six characters before the literal's terminating null.
          if (rng() % 40 == 0) ch = "G-\t\r\x01\xff"[rng() % 6];
        }
        break;
      case 3:  // longer than a frame needs
        payload += "ABCDEF0123456789";
        break;
      default:
        break;
    }
    std::string line = EncodeFrameLine(Label('L', 100 + i), payload, i % 2 == 0);
    if (i % 4 == 0) line += "\r";
    lines.push_back(line);
  }
  std::string text;
  for (const auto& line : lines) text += line + "\n";

  FrameTable table;
  const DecodeSummary summary = DecodeLogText(text, table);
  // Every line, however damaged, must still pass the frame test, so entry i + 1 belongs to line i.
  ASSERT_EQ(table.FrameCount(), 300);
  EXPECT_EQ(summary.frameLineCount, 300);
  for (int i = 0; i < 300; ++i)
    ExpectEntryMatchesReference(table, i + 1, lines[static_cast<size_t>(i)]);
}

TEST(DecodeLogText, ExtremeFieldValuesAgreeWithTheLiteralRules) {
  // Each pattern goes into every field, and a fresh table makes the frame entry 1 each time.
  for (const uint32_t pattern : {0u, 0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0x55555555u}) {
    RawFields fields{};
    fields.fill(pattern);
    const std::string line = EncodeFrameLine("EXTRM", EncodePayload(fields));
    FrameTable table;
    DecodeLogText(line, table);
    ExpectEntryMatchesReference(table, 1, line);
  }
}

// The marker sits at indexes 26 and 27 counting from zero. A lower-case 'f' there still passes,
// while two characters put in front of it fail. spacedLabel shifts it by two as well but passes,
// because spaces are removed before the position check.
TEST(DecodeLogText, FrameTestIgnoresSpacesAndCaseAndNeedsF0At27) {
  const std::string payload = EncodePayload(RawFields{});
  std::string spacedLabel = EncodeFrameLine("abcde", payload);
  spacedLabel.insert(2, "  ");  // spaces inside the label are removed
  std::string lowerMarker = EncodeFrameLine("PX001", payload);
  lowerMarker[26] = 'f';
  std::string shifted = EncodeFrameLine("PX001", payload);
  shifted.insert(0, " X");  // the marker moves to 28-29
  // The first 27 characters of a payload-less frame line, one short of the 28 it needs.
  const std::string tooShort = EncodeFrameLine("PX001", "").substr(0, 27);

  const struct {
    std::string line;
    bool isFrame;
  } cases[] = {
      {EncodeFrameLine("PX001", payload, true), true},
      {lowerMarker, true},
      {EncodeFrameLine("PX001", ""), true},  // exactly 28 characters
      {shifted, false},
      {tooShort, false},
      {"", false},
      {"# a comment line", false},
  };
  // A fresh table per case, so FrameCount is 0 or 1.
  for (const auto& c : cases) {
    FrameTable table;
    DecodeLogText(c.line, table);
    EXPECT_EQ(table.FrameCount(), c.isFrame ? 1 : 0) << c.line;
  }
  FrameTable table;
  DecodeLogText(spacedLabel, table);
  // "ab  cde" comes back without its spaces and upper-cased.
  EXPECT_EQ(ReadLabel(table, 1), "ABCDE");
}

// With no payload every raw field is zero, so each value is its channel's calibration at zero:
// channel 28 gives 4428.10071, 75 gives 190.13 and 85 gives -50, while 63, 71, 110 and 0 stay 0.
TEST(DecodeLogText, FrameWithoutPayloadStoresCalibrationsOfZero) {
  FrameTable table;
  DecodeLogText(EncodeFrameLine("EMPTY", ""), table);
  const struct {
    int channel;
    double expected;
  } cases[] = {{28, 4428.10071}, {75, 190.13}, {85, -50}, {63, 0}, {71, 0}, {110, 0}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ReadValue(table, 1, c.channel), c.expected) << c.channel;
  EXPECT_EQ(ReadLabel(table, 1), "EMPTY");
}

TEST(DecodeLogText, CutShortFieldReadsItsExistingBitsAsTheLowEnd) {
  RawFields fields{};
  fields[27] = 0xFFFF;  // EPS.status, bits 244..259
  const std::string full = EncodePayload(fields);
  // 63 digits give bits 1..252: the first 9 bits of channel 27 exist, all ones.
  FrameTable table;
  DecodeLogText(EncodeFrameLine("SHORT", full.substr(0, 63)), table);
  // Channel 27 spans bits 244..259, so bits 244..252 exist: nine ones read as the low end give 2^9
  // - 1 = 511.
  EXPECT_EQ(ReadValue(table, 1, 27), 511.0);
  // 249 digits end at bit 996: channel 109 (bit 997) is empty and reads 0.
  fields.fill(0xFFFFFFFF);
  // 249 digits × 4 = 996 bits. This decode adds to the same table, so the frame is entry 2.
  DecodeLogText(EncodeFrameLine("S249X", EncodePayload(fields).substr(0, 249)), table);
  EXPECT_EQ(ReadValue(table, 2, 109), 0.0);
  EXPECT_EQ(ReadValue(table, 2, 108), 0.0);  // S8 of 255
  EXPECT_EQ(ReadValue(table, 2, 0), -1.0);
}

// lineCount counts the pieces between line feeds: a final LF adds an empty line, "\n\n" gives 3
// and "" gives 0. A lone CR splits nothing, so a + "\r" + b is one frame line.
TEST(DecodeLogText, LineEndsAndEmptyLines) {
  const std::string a = EncodeFrameLine("AAAAA", EncodePayload(RawFields{}));
  const std::string b = EncodeFrameLine("BBBBB", EncodePayload(RawFields{}));
  const struct {
    std::string text;
    int64_t lines;
    int32_t frames;
  } cases[] = {
      {a + "\n" + b, 2, 2},             // last line without a line feed
      {a + "\n" + b + "\n", 3, 2},      // a final line feed adds an ignored empty line
      {a + "\r\n" + b + "\r\n", 3, 2},  // CR LF: the CR is a payload character past bit 1000
      {"\n\n", 3, 0},
      {"", 0, 0},
      {a + "\r" + b, 1, 1},  // a lone CR does not end a line
  };
  for (const auto& c : cases) {
    FrameTable table;
    const DecodeSummary summary = DecodeLogText(c.text, table);
    EXPECT_EQ(summary.lineCount, c.lines) << c.text.size();
    EXPECT_EQ(table.FrameCount(), c.frames) << c.text.size();
  }
  // With CR LF ends every value equals the line-feed-only decoding.
  FrameTable lf;
  FrameTable crlf;
  std::mt19937 rng(7);
  const std::string line = EncodeFrameLine("CRLF1", EncodePayload(RandomFields(rng)));
  DecodeLogText(line + "\n", lf);
  DecodeLogText(line + "\r\n", crlf);
  EXPECT_EQ(lf.Entry(1)->values, crlf.Entry(1)->values);
}

// Lines: header, frame, short frame ("ABC"), a line of just CR, frame, final empty. Only the
// header counts as skipped.
TEST(DecodeLogText, SummaryCountsSkippedAndShortLines) {
  const std::string full = EncodeFrameLine("FULL1", EncodePayload(RawFields{}));
  const std::string text =
      "header line\n" + full + "\n" + EncodeFrameLine("SHRT1", "ABC") + "\r\n\r\n" + full + "\n";
  FrameTable table;
  const DecodeSummary summary = DecodeLogText(text, table);
  EXPECT_EQ(summary.frameLineCount, 3);
  EXPECT_EQ(summary.shortFrameCount, 1);
  EXPECT_EQ(summary.skippedLineCount,
            1);  // the blank CR line and the final empty line do not count
}

// ResetCount sets the count back but keeps the stored entries. After decoding two frames, entry 3
// still holds "F1002" from the first file and entry 4 is unchanged.
TEST(DecodeLogText, SecondDecodeNumbersOnAndFewerFramesLeaveLaterEntries) {
  std::mt19937 rng(99);
  std::string first;
  for (int i = 0; i < 5; ++i)
    first += EncodeFrameLine(Label('F', 1000 + i), EncodePayload(RandomFields(rng))) + "\n";
  const std::string second = EncodeFrameLine("S0001", EncodePayload(RandomFields(rng))) + "\n";

  FrameTable table;
  DecodeLogText(first, table);
  DecodeLogText(second, table);  // a second file of the same Open
  EXPECT_EQ(table.FrameCount(), 6);
  EXPECT_EQ(ReadLabel(table, 6), "S0001");

  // Copied before ResetCount to show that the later decode does not touch entry 4.
  const FrameRecord before4 = *table.Entry(4);
  table.ResetCount();  // a new Open with fewer frames
  DecodeLogText(second + second, table);
  EXPECT_EQ(table.FrameCount(), 2);
  EXPECT_EQ(ReadLabel(table, 1), "S0001");
  EXPECT_EQ(ReadLabel(table, 3), "F1002");
  EXPECT_EQ(table.Entry(4)->values, before4.values);
}

// kFrameCapacity identical frames and then one more with field 0 set to 77. That frame raises
// FrameCount to capacity + 1 but gets no entry, and its 77 reaches no stored entry: every stored
// channel 0 stays 0.
TEST(DecodeLogText, FramesPastTheCapacityAreCountedNotStored) {
  std::string text;
  const std::string line = EncodeFrameLine("CAPAC", EncodePayload(RawFields{})) + "\n";
  for (int i = 0; i < kFrameCapacity; ++i) text += line;
  RawFields last{};
  last[0] = 77;
  text += EncodeFrameLine("OVER1", EncodePayload(last)) + "\n";

  FrameTable table;
  DecodeLogText(text, table);
  EXPECT_EQ(table.FrameCount(), kFrameCapacity + 1);
  EXPECT_EQ(ReadLabel(table, kFrameCapacity), "CAPAC");
  EXPECT_EQ(ReadLabel(table, kFrameCapacity + 1), std::nullopt);
  for (int32_t k = 1; k <= kFrameCapacity; ++k) ASSERT_EQ(ReadValue(table, k, 0), 0.0) << k;
}

// A 100000-digit tail must decode just as a four-digit one does.
TEST(DecodeLogText, VeryLongLineDecodesAsUsual) {
  std::mt19937 rng(5);
  const std::string line = EncodeFrameLine("LONG1", EncodePayload(RandomFields(rng)));
  FrameTable table;
  DecodeLogText(line + std::string(100000, '7'), table);
  ExpectEntryMatchesReference(table, 1, line + "7777");
}

// The folder name carries the process id, so test processes running side by side use separate
// folders. It is made before each test and removed with its contents afterwards.
class DecodeLogFileTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("pelix3_read_" + std::to_string(::getpid()));
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
};

// readError holds the system's text for the failed open, and the table gets no frames.
TEST_F(DecodeLogFileTest, AnUnreadableFileGivesItsReasonAndNoFrames) {
  FrameTable table;
  EXPECT_EQ(DecodeLogFile((dir_ / "missing.log").string(), table).readError,
            "No such file or directory");
  EXPECT_EQ(table.FrameCount(), 0);
}

// A log being written: its last line waits for its line feed when asked to,
// and is decoded as it stands otherwise.
TEST_F(DecodeLogFileTest, AnUnendedLastLineIsLeftOutOnlyWhenAsked) {
  // leftOutBytes is the length of an unended last line; decoding it as it stands always reports 0.
  // The half line is 40 characters, which reaches the marker at 26-27, so it counts as a frame.
  // frame + "\r" is frame.size() + 1 bytes and is left out, because a lone CR does not end a line.
  const std::string frame = EncodeFrameLine("A0001", EncodePayload(RawFields{}));
  struct Case {
    std::string text;
    int32_t framesDecoded;  // as it stands
    int32_t framesLeftOut;  // with the unended last line left out
    int64_t leftOutBytes;
  };
  const std::string half = frame.substr(0, 40);
  const std::vector<Case> cases{
      {"", 0, 0, 0},
      {frame + "\n" + frame + "\n", 2, 2, 0},
      {frame + "\n" + frame, 2, 1, static_cast<int64_t>(frame.size())},
      {frame + "\n" + half, 2, 1, 40},  // a half frame line still passes the frame test
      {frame, 1, 0, static_cast<int64_t>(frame.size())},
      {frame + "\r\n" + frame + "\r", 2, 1, static_cast<int64_t>(frame.size() + 1)},
  };
  const auto file = dir_ / "growing.log";
  for (const Case& c : cases) {
    // Binary mode writes the bytes unchanged. The temporary stream closes at the end of this
    // statement, before the file is decoded.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    FrameTable asItStands;
    FrameTable ended;
    EXPECT_EQ(DecodeLogFile(file.string(), asItStands).leftOutBytes, 0);
    EXPECT_EQ(asItStands.FrameCount(), c.framesDecoded) << c.text;
    // Without this third argument, DecodeLogFile decodes the unended line as it stands.
    const DecodeSummary summary = DecodeLogFile(file.string(), ended, UnendedLastLine::LeftOut);
    EXPECT_EQ(ended.FrameCount(), c.framesLeftOut) << c.text;
    EXPECT_EQ(summary.leftOutBytes, c.leftOutBytes) << c.text;
  }
}

}  // namespace
}  // namespace pelix3
