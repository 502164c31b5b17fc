#pragma once
// What a pelix3-export run tells the operator once its output is written.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "decoder/log_decoder.h"

namespace pelix3 {

// "1 frame", "3 frames".
std::string Count(int64_t n, const char* singular, const char* plural);

// One line per log (its frame lines, other lines and short frames), then
// "<out> has been written".
void PrintSummaries(const std::vector<std::string>& logPaths,
                    const std::vector<DecodeSummary>& summaries, const std::string& out,
                    std::FILE* messages);

}  // namespace pelix3
