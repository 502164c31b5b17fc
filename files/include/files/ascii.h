#pragma once
// The two character rules 8-bit text (a log, the settings file) is read by:
// only ASCII letters change case, and only 0-9, A-F and a-f are hex digits.
// No locale changes either.

#include <string>
#include <string_view>

namespace pelix3 {

constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

// The digit's value, or -1 for any other character.
constexpr int HexDigitOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace pelix3
