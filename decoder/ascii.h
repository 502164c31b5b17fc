#pragma once
// The two character rules a log's 8-bit text is read by: only ASCII letters
// change case, and only 0-9, A-F and a-f are hex digits.

namespace pelix3 {

constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The digit's value, or -1 for any other character.
constexpr int HexDigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace pelix3
