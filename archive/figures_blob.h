#pragma once
// A pass's figures for all channels in one blob: how a new pass stores them
// until they are folded into the per-channel table (one row per channel and
// pass), so that adding a log writes one row instead of one per channel.

#include <array>
#include <string>
#include <string_view>

#include "archive/pass_record.h"

namespace pelix3 {

using PassFigures = std::array<ChannelFigures, kChannelCount>;

std::string EncodeFigures(const PassFigures& figures);

// Channel c's figures out of an encoded blob; zeros when the blob is too short.
ChannelFigures DecodeFigures(std::string_view blob, int channel);

}  // namespace pelix3
