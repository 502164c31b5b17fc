#pragma once
// Builds synthetic log lines from chosen raw channel field values, the inverse
// of the decoder's cutting. Test data and sample logs are made with it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "decoder/channel_table.h"

namespace pelix3 {

// The raw bit pattern of each cut channel's field (only its low `width` bits
// are used).
using RawFields = std::array<uint32_t, kCutChannelCount>;

// 250 upper-case hex digits whose bits carry fields at the channel table's
// positions; the last three bits are zero.
std::string EncodePayload(const RawFields& fields);

// A frame line: label (5 characters), 21 filler digits, "F0", then payload.
// With spaced, a space follows every second character, as loggers print bytes.
std::string EncodeFrameLine(std::string_view label, std::string_view payload, bool spaced = false);

}  // namespace pelix3
