#pragma once
// One log made ready for the archive: what identifies it, every frame line in
// the compact form the archive keeps, and the per-channel figures that trends
// read. Made on any thread, stored by the archive's one writer.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "decoder/channel_table.h"
#include "decoder/log_decoder.h"

namespace pelix3 {

// Count, minimum, maximum and mean of one channel's values over a pass.
struct ChannelFigures {
  int64_t count = 0;
  double min = 0.0;
  double max = 0.0;
  double mean = 0.0;
};

struct PassRecord {
  std::string logPath;
  int64_t logSize = 0;   // bytes of the log
  uint64_t logHash = 0;  // ContentHash of the log's bytes
  int64_t frameCount = 0;
  int64_t firstObt = 0;  // OBT.time of the first and last frame
  int64_t lastObt = 0;
  // Every frame line, one record after another (see AppendFrameRecord).
  std::string frameRecords;
  std::array<ChannelFigures, kChannelCount> figures{};
  DecodeSummary decode;  // what decoding saw, for the caller's report
};

// A frame line's record: one byte of payload digit count, the five label
// characters, then the packed payload. Records follow each other without
// separators, so a log that extends another has the other's records as its
// prefix.
void AppendFrameRecord(const FrameLine& line, std::string& records);

// Walks records, handing each frame's label and values to onFrame in order.
// Returns false (after the whole frames it could read) when records are cut
// short.
bool ForEachFrameRecord(
    std::string_view records,
    const std::function<void(std::string_view label, const FrameValues& values)>& onFrame);

// The log's text made ready for the archive. A log with no frame lines gives
// frameCount 0.
PassRecord MakePassRecord(const std::string& logPath, std::string_view logText);

// Reads the log at path and makes its record; a log that cannot be read gives
// frameCount 0 and decode.readError saying why.
PassRecord ReadPassRecord(const std::string& logPath);

// The channel whose caption is "OBT.time": the on-board time in seconds.
int ObtTimeChannel();

}  // namespace pelix3
