#pragma once
// The two per-character steps of decoding a line, kept apart from the rules:
// dropping spaces (with vector instructions where the processor has them),
// and packing hex digits into bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelix3 {

// Copies the characters of line from index `from` on, spaces (code 32)
// removed, to out[count..limit) and returns the index in line where copying
// stopped.
size_t GatherNonSpaces(std::string_view line, size_t from, char* out, int& count, int limit);

// Packs digits[0..n) into bytes, two hex digits a byte, most significant
// first; any character that is not a hex digit counts as 0. An odd last digit
// fills the high half of its byte. bytes must hold (n + 1) / 2 bytes.
void PackHexDigits(const char* digits, int n, uint8_t* bytes);

}  // namespace pelix3
