#pragma once
// The two per-character steps of decoding a line, kept apart from the rules so
// they can be vectorised: dropping spaces, and packing hex digits into bytes.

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

// A shortcut for the usual layout of a payload, bytes as "HH HH HH ...":
// from index i of line on (after any spaces), packs whole groups of four
// such bytes straight into bytes, at most maxBytes, while the layout holds.
// Returns how many bytes it packed (a multiple of 4, possibly 0) and moves i
// past what it used; the rest of the line is then gathered the usual way.
// The result is what gathering and packing those characters would give.
int PackEvenlySpacedPairs(std::string_view line, size_t& i, int maxBytes, uint8_t* bytes);

}  // namespace pelix3
