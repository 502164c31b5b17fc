// DecodeLogText over arbitrary bytes, checked against the literal decoding
// rules: FrameCount grows by exactly the number of lines that pass the frame
// test, every stored entry equals the literal decoding of its line, and no
// entry outside the frames just counted is touched. Each input is decoded
// twice: into an empty table, and with the table two entries short of its
// capacity, so that the frames past it are counted and not stored.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"
#include "tests/support/reference_decoder.h"

namespace {

using namespace pelix3;

// Longer than any label the decoder stores, so it cannot be written by it.
constexpr std::string_view kUntouched = "untouched";

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_log_decoder: %s\n", what);
  std::abort();
}

// The frame test as stated: after removing spaces and upper-casing, the
// characters at positions 27 and 28 read "F0".
bool PassesFrameTest(std::string_view line) {
  std::string normalised;
  for (const char c : line) {
    if (c != ' ') normalised += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return normalised.size() >= 28 && normalised[26] == 'F' && normalised[27] == '0';
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void MarkUntouched(FrameTable& table, int32_t first, int32_t last) {
  for (int32_t k = std::max(first, 1); k <= std::min(last, kFrameCapacity); ++k) {
    table.MutableEntry(k)->label = kUntouched;
  }
}

void DecodeAndCheck(FrameTable& table, int32_t startCount, std::string_view text,
                    const std::vector<std::string_view>& lines,
                    const std::vector<reference::ReferenceFrame>& frames) {
  table.ResetCount();
  while (table.FrameCount() < startCount) table.CountFrame();
  const auto frameCount = static_cast<int32_t>(frames.size());
  // The entry just below the new frames and the one just above them.
  MarkUntouched(table, startCount, startCount + frameCount + 1);

  const DecodeSummary summary = DecodeLogText(text, table);

  Require(summary.lineCount == static_cast<int64_t>(lines.size()), "line count");
  Require(summary.frameLineCount == frameCount, "frame line count");
  Require(table.FrameCount() == startCount + frameCount, "FrameCount");
  for (const int32_t k : {startCount, startCount + frameCount + 1}) {
    if (k < 1 || k > kFrameCapacity) continue;
    Require(table.Entry(k)->label == kUntouched, "entry outside the new frames written");
  }
  for (int32_t i = 0; i < frameCount; ++i) {
    const FrameRecord* entry = table.Entry(startCount + 1 + i);
    if (!entry) {
      Require(startCount + 1 + i > kFrameCapacity, "entry missing below the capacity");
      continue;
    }
    const reference::ReferenceFrame& expected = frames[static_cast<size_t>(i)];
    Require(entry->label == expected.label, "label");
    for (size_t c = 0; c < expected.values.size(); ++c) {
      Require(SameBits(entry->values[c], expected.values[c]),
              "value differs from the literal rules");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FrameTable table;  // 10000 entries: allocated once, not per input
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string_view> lines = reference::SplitLines(text);
  std::vector<reference::ReferenceFrame> frames;
  for (const std::string_view line : lines) {
    if (!PassesFrameTest(line)) continue;
    reference::ReferenceFrame frame = reference::DecodeLine(line);
    Require(frame.isFrame, "literal frame test and literal decoding disagree");
    frames.push_back(std::move(frame));
  }

  DecodeAndCheck(table, 0, text, lines, frames);
  DecodeAndCheck(table, kFrameCapacity - 2, text, lines, frames);
  return 0;
}
