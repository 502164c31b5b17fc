#pragma once
// Reads and stores of the frame table one field at a time, as tests check
// and set it up; the programs read whole entries and the decoder overwrites
// whole entries.

#include <cstdint>
#include <optional>
#include <string_view>

#include "decoder/frame_table.h"

namespace pelix3 {

// Absent outside 1..FrameCapacity (or, for values, channels outside 0..110).
// Entries above FrameCount hold what an earlier decode left there.
std::optional<std::string_view> ReadLabel(const FrameTable& table, int32_t k);
std::optional<double> ReadValue(const FrameTable& table, int32_t k, int channel);

// Stores outside 1..FrameCapacity (or channels outside 0..110) do nothing.
void StoreLabel(FrameTable& table, int32_t k, std::string_view label);
void StoreValue(FrameTable& table, int32_t k, int channel, double value);

}  // namespace pelix3
