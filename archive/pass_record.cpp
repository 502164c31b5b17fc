/*
 * Packs decoded frame lines into a compact record string and walks it back, and builds a
 * PassRecord for one log: size, content hash, first and last time, and each channel's min, max and
 * mean. Each record is one byte of payload digit count, a label of kLabelLength bytes, then the
 * packed payload. MakePassRecord sends every line from ScanFrameLines both into the records and
 * into FigureSums. ForEachFrameRecord is the reverse walk used to count frames again later.
 * ReadPassRecord reports read failures as readError rather than throwing.
 */
#include "archive/pass_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "archive/content_hash.h"
#include "files/error_reason.h"
#include "files/read_whole_file.h"

namespace pelix3 {
namespace {

constexpr size_t kLabelLength = 5;

// Two digits per byte, rounded up: 7 digits take 4 bytes, and 8 digits also take 4.
size_t kPackedBytes(int payloadDigits) {
  return static_cast<size_t>(payloadDigits + 1) / 2;
}

// Running minimum, maximum and sum of every channel.
struct FigureSums {
  std::array<double, kChannelCount> min;
  std::array<double, kChannelCount> max;
  std::array<double, kChannelCount> sum{};

  // The infinities make the first Add take each channel's value as both min and max.
  FigureSums() {
    min.fill(std::numeric_limits<double>::infinity());
    max.fill(-std::numeric_limits<double>::infinity());
  }

  void Add(const FrameValues& values) {
    for (size_t c = 0; c < kChannelCount; ++c) {
      min[c] = std::min(min[c], values[c]);
      max[c] = std::max(max[c], values[c]);
      sum[c] += values[c];
    }
  }
};

}  // namespace

void AppendFrameRecord(const FrameLine& line, std::string& records) {
  // The digit count goes first so that a reader can size the payload before reading it.
  records.push_back(static_cast<char>(line.payloadDigits));
  records.append(line.label);
  records.append(reinterpret_cast<const char*>(line.payload), kPackedBytes(line.payloadDigits));
}

bool ForEachFrameRecord(
    std::string_view records,
    const std::function<void(std::string_view label, const FrameValues& values)>& onFrame) {
  FrameValues values;
  size_t at = 0;
  while (at < records.size()) {
    const int digits = static_cast<uint8_t>(records[at]);
    const size_t payloadAt = at + 1 + kLabelLength;
    // Returns false on a digit count above kFullPayloadDigits or on a payload running past the
    // end. Frames before that point have already gone to onFrame.
    if (digits > kFullPayloadDigits || payloadAt + kPackedBytes(digits) > records.size()) {
      return false;
    }
    ComputeFrameValues(reinterpret_cast<const uint8_t*>(records.data() + payloadAt), digits,
                       values);
    // The label view points into records and lives only as long as records does.
    onFrame(records.substr(at + 1, kLabelLength), values);
    at = payloadAt + kPackedBytes(digits);
  }
  return true;
}

PassRecord MakePassRecord(const std::string& logPath, std::string_view logText) {
  PassRecord pass;
  pass.logPath = logPath;
  pass.logSize = static_cast<int64_t>(logText.size());
  pass.logHash = ContentHash(logText);
  // A spaced log line of ~416 bytes keeps ~131: reserving a third avoids
  // regrowth for the common case.
  pass.frameRecords.reserve(logText.size() / 3);
  FigureSums sums;
  FrameValues values;
  const size_t obt = static_cast<size_t>(ObtTimeChannel());
  pass.decode = ScanFrameLines(logText, [&](const FrameLine& line) {
    AppendFrameRecord(line, pass.frameRecords);
    ComputeFrameValues(line.payload, line.payloadDigits, values);
    sums.Add(values);
    const auto time = static_cast<int64_t>(values[obt]);
    if (pass.frameCount == 0) pass.firstObt = time;
    pass.lastObt = time;
    ++pass.frameCount;
  });
  // With no frames, figures keep their defaults and no division by zero count happens.
  if (pass.frameCount > 0) {
    const auto count = static_cast<double>(pass.frameCount);
    for (size_t c = 0; c < kChannelCount; ++c) {
      pass.figures[c] = {.count = pass.frameCount,
                         .min = sums.min[c],
                         .max = sums.max[c],
                         .mean = sums.sum[c] / count};
    }
  }
  return pass;
}

PassRecord ReadPassRecord(const std::string& logPath) {
  try {
    const ReadOutcome file = ReadWholeFile(logPath);
    if (!file.error.empty()) {
      PassRecord pass;
      pass.logPath = logPath;
      pass.decode.readError = file.error;
      return pass;
    }
    return MakePassRecord(logPath, file.text);
  } catch (...) {
    PassRecord pass;
    pass.logPath = logPath;
    pass.decode.readError = CurrentExceptionReason();
    return pass;
  }
}

int ObtTimeChannel() {
  // Searched once by caption; channel 0 is returned when no caption matches.
  static const int channel = [] {
    for (int c = 0; c < kChannelCount; ++c) {
      if (kChannelTable[static_cast<size_t>(c)].caption == "OBT.time") return c;
    }
    return 0;
  }();
  return channel;
}

}  // namespace pelix3
