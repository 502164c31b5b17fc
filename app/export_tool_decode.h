#pragma once
// Decoding the logs of a pelix3-export run as one File/Open does.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "decoder/frame_table.h"
#include "decoder/log_decoder.h"

namespace pelix3 {

// Decodes logPaths in order into table, frames numbered on from log to log.
// Each log that cannot be read is named on messages; then nothing is to be
// written and the result is empty. Otherwise one summary per log.
std::optional<std::vector<DecodeSummary>> DecodeLogs(const std::vector<std::string>& logPaths,
                                                     FrameTable& table, std::FILE* messages);

}  // namespace pelix3
