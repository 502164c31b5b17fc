#pragma once
// Reads of the frame table one field at a time, as tests check it; the
// programs read whole entries.

#include <cstdint>
#include <optional>
#include <string_view>

#include "decoder/frame_table.h"

namespace pelix3 {

// Absent outside 1..FrameCapacity (or, for values, channels outside 0..110).
// Entries above FrameCount hold what an earlier decode left there.
std::optional<std::string_view> ReadLabel(const FrameTable& table, int32_t k);
std::optional<double> ReadValue(const FrameTable& table, int32_t k, int channel);

}  // namespace pelix3
