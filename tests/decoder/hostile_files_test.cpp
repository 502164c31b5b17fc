// Hostile "log files" through DecodeLogFile, the path File/Open takes: things
// that are not regular files, files that vanish, huge files and lines, binary
// garbage and NUL bytes. Each must return promptly, never crash, count exactly
// the frame lines the rules count and store each one as the literal rules
// decode it. Every case starts after three frames of an earlier file, so
// "nothing decoded" shows as an unchanged FrameCount.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <unordered_map>

#include "decoder/log_decoder.h"
#include "devtools/frame_encoder.h"
#include "tests/support/reference_decoder.h"
#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kEarlierFrames = 3;

struct HostileCase {
  const char* name;
  // Creates the input in folder and returns the path to decode ("" to skip).
  std::function<std::string(const ScratchFolder& folder)> make;
  bool readable;           // whether the path is read as a regular file
  int64_t expectedFrames;  // frame lines the rules count in it
};

RawFields RandomFields(std::mt19937& rng) {
  RawFields fields{};
  for (uint32_t& field : fields) field = static_cast<uint32_t>(rng());
  return fields;
}

// Four different frame lines (one spaced, one ending in CR), a noise line
// and an empty line, repeated until the file holds at least 50 MB.
constexpr int kFramesPerBlock = 4;
constexpr size_t kLargeFileBytes = 50u << 20;

std::string MakeLargeLog(const ScratchFolder& folder, int64_t& blocks) {
  std::mt19937 rng(50);
  const std::string block =
      EncodeFrameLine("BIG01", EncodePayload(RandomFields(rng))) + "\n" +
      EncodeFrameLine("BIG02", EncodePayload(RandomFields(rng)), true) + "\n" +
      "noise between frames\n" + EncodeFrameLine("BIG03", EncodePayload(RandomFields(rng))) +
      "\r\n\n" + EncodeFrameLine("big04", EncodePayload(RandomFields(rng)).substr(0, 99)) + "\n";
  const fs::path path = folder.PathOf("large.log");
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  blocks = 0;
  for (size_t written = 0; written < kLargeFileBytes; written += block.size()) {
    out << block;
    ++blocks;
  }
  return path.string();
}

// Random bytes of every value but line feed and space, in lines of 64 KiB
// whose 27th character is no "F": garbage that can never pass the frame test,
// between real frame lines.
constexpr int kGarbageLines = 16;

std::string MakeGarbageLog(const ScratchFolder& folder) {
  std::mt19937 rng(66);
  std::string text;
  for (int i = 0; i < kGarbageLines; ++i) {
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage) {
      c = static_cast<char>(rng());
      if (c == '\n' || c == ' ') c = '\x1b';
    }
    garbage[26] = 'G';
    text += garbage + "\n" + EncodeFrameLine("GARBG", EncodePayload(RandomFields(rng))) + "\n";
  }
  return folder.Make("garbage.log", text);
}

std::string MakeNulLog(const ScratchFolder& folder) {
  std::mt19937 rng(0);
  std::string inPayload = EncodeFrameLine("NUL01", EncodePayload(RandomFields(rng)));
  for (size_t i = 40; i < inPayload.size(); i += 7) inPayload[i] = '\0';
  std::string inLabel = EncodeFrameLine("NUL02", EncodePayload(RandomFields(rng)));
  inLabel[1] = '\0';
  std::string inMarker = EncodeFrameLine("NUL03", EncodePayload(RandomFields(rng)));
  inMarker[27] = '\0';  // "F\0" is no marker
  return folder.Make("nul.log",
                     inPayload + "\n" + inLabel + "\n" + inMarker + "\n" + std::string(4096, '\0'));
}

std::string FrameLine() {
  std::mt19937 rng(1);
  return EncodeFrameLine("LONG1", EncodePayload(RandomFields(rng)));
}

const HostileCase kCases[] = {
    {"directory", [](const ScratchFolder& folder) { return folder.Path().string(); }, false, 0},
    {"fifo without writer",
     [](const ScratchFolder& folder) {
       const fs::path fifo = folder.PathOf("fifo.log");
       return ::mkfifo(fifo.c_str(), 0600) == 0 ? fifo.string() : std::string();
     },
     false, 0},
    {"symbolic link to a fifo",
     [](const ScratchFolder& folder) {
       const fs::path fifo = folder.PathOf("linked_fifo");
       const fs::path link = folder.PathOf("link.log");
       if (::mkfifo(fifo.c_str(), 0600) != 0) return std::string();
       fs::create_symlink(fifo, link);
       return link.string();
     },
     false, 0},
    {"/dev/zero", [](const ScratchFolder&) { return std::string("/dev/zero"); }, false, 0},
    {"/dev/null", [](const ScratchFolder&) { return std::string("/dev/null"); }, false, 0},
    {"/dev/urandom", [](const ScratchFolder&) { return std::string("/dev/urandom"); }, false, 0},
    {"removed before decoding",
     [](const ScratchFolder& folder) {
       const std::string path = folder.Make("gone.log", FrameLine() + "\n");
       fs::remove(path);
       return path;
     },
     false, 0},
    {"empty file", [](const ScratchFolder& folder) { return folder.Make("empty.log", ""); }, true,
     0},
    {"frame line of 100000 characters",
     [](const ScratchFolder& folder) {
       const std::string line = FrameLine();
       return folder.Make("long.log", line + std::string(100000 - line.size(), 'E'));
     },
     true, 1},
    {"100000 spaces before a frame",
     [](const ScratchFolder& folder) {
       return folder.Make("spaces.log", std::string(100000, ' ') + FrameLine() + "\n");
     },
     true, 1},
    {"line of 100000 characters without marker",
     [](const ScratchFolder& folder) {
       return folder.Make("nomark.log", std::string(100000, 'F'));
     },
     true, 0},
    {"binary garbage between frames", MakeGarbageLog, true, kGarbageLines},
    {"NUL bytes", MakeNulLog, true, 2},
};

// Decodes on a helper thread; a decode that hangs fails the suite at once
// rather than stalling it (the thread cannot be joined, so the program ends).
DecodeSummary DecodeWithin(const std::string& path, FrameTable& table, std::chrono::seconds limit) {
  auto pending = std::async(std::launch::async, [&] { return DecodeLogFile(path, table); });
  if (pending.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "DecodeLogFile(%s) did not return within %llds\n", path.c_str(),
                 static_cast<long long>(limit.count()));
    std::_Exit(1);
  }
  return pending.get();
}

// Every stored new entry against the literal decoding of its line; the
// literal frames are also counted, to confirm each case's expected count.
void ExpectEntriesFollowTheRules(const FrameTable& table, const std::string& text,
                                 int64_t expectedFrames) {
  std::unordered_map<std::string_view, reference::ReferenceFrame> decoded;  // repeated lines
  int64_t frames = 0;
  for (const std::string_view line : reference::SplitLines(text)) {
    auto found = decoded.find(line);
    if (found == decoded.end()) found = decoded.emplace(line, reference::DecodeLine(line)).first;
    const reference::ReferenceFrame& expected = found->second;
    if (!expected.isFrame) continue;
    ++frames;
    const FrameRecord* entry = table.Entry(static_cast<int32_t>(kEarlierFrames + frames));
    if (!entry) continue;  // counted past the capacity
    ASSERT_EQ(entry->label, expected.label) << "frame " << frames;
    ASSERT_EQ(std::memcmp(entry->values.data(), expected.values.data(), sizeof entry->values), 0)
        << "values of frame " << frames;
  }
  EXPECT_EQ(frames, expectedFrames) << "the literal rules count another number of frames";
}

class HostileFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(scratch_.Path().empty()); }

  ScratchFolder scratch_;

  FrameTable table_;
  void CountEarlierFrames() {
    table_.ResetCount();
    for (int32_t i = 0; i < kEarlierFrames; ++i) table_.CountFrame();
  }
};

TEST_F(HostileFiles, EachInputDecodesAsTheRulesSayWithoutHangingOrCrashing) {
  for (const HostileCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.make(scratch_);
    if (path.empty()) {
      ADD_FAILURE() << "could not set up the case";
      continue;
    }
    CountEarlierFrames();
    const DecodeSummary summary = DecodeWithin(path, table_, std::chrono::seconds(20));
    EXPECT_EQ(table_.FrameCount(), kEarlierFrames + c.expectedFrames);
    EXPECT_EQ(summary.frameLineCount, c.expectedFrames);
    EXPECT_EQ(summary.readError.empty(), c.readable) << summary.readError;
    if (c.readable) ExpectEntriesFollowTheRules(table_, ReadFile(path), c.expectedFrames);
  }
}

TEST_F(HostileFiles, FiftyMegabyteLogCountsEveryFrameAndStoresUpToTheCapacity) {
  int64_t blocks = 0;
  const std::string path = MakeLargeLog(scratch_, blocks);
  ASSERT_GE(fs::file_size(path), kLargeFileBytes);
  CountEarlierFrames();
  const DecodeSummary summary = DecodeWithin(path, table_, std::chrono::seconds(120));
  const int64_t expectedFrames = blocks * kFramesPerBlock;
  EXPECT_TRUE(summary.readError.empty()) << summary.readError;
  EXPECT_EQ(table_.FrameCount(), kEarlierFrames + expectedFrames);
  EXPECT_EQ(summary.shortFrameCount, blocks);
  ExpectEntriesFollowTheRules(table_, ReadFile(path), expectedFrames);
  fs::remove(path);  // 50 MB need not wait for the fixture's clean-up
}

}  // namespace
}  // namespace pelix3
