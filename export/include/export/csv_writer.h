#pragma once
// The CSV file of all decoded frames: a header of the 111 channel captions,
// then one line of 111 values per frame counted, every field closed by ";"
// and every line by CR LF.

#include <functional>
#include <string>
#include <string_view>

#include "decoder/channel_table.h"
#include "decoder/frame_table.h"

namespace pelix3 {

// Receives the file's bytes in order, piece by piece; returns false to stop.
using CsvSink = std::function<bool(std::string_view piece)>;

// Hands the whole file for frames 1..FrameCount of table to sink while its
// lines are still being made. Returns false as soon as sink does.
bool WriteCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint,
              const CsvSink& sink);

// The whole file's bytes for frames 1..FrameCount of table. Values are the
// stored doubles in the "0.00" picture with decimalPoint as separator;
// captions are written as they are, unquoted. A frame counted above
// kFrameCapacity has no stored values and gives an empty line.
std::string BuildCsv(const FrameTable& table, const ChannelCaptions& captions, char decimalPoint);

}  // namespace pelix3
