#pragma once
// Conversions between hexadecimal digits, binary text ('0'/'1', most
// significant bit first) and 32-bit integers. The signed readings are the
// satellite's own, deliberately not two's complement.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelix3 {

// Value of the leading hexadecimal digits of text ("0x" and "&H" prefixes
// accepted); 0 when there are none. Never fails. Longer texts wrap modulo
// 2^32, read as a signed 32-bit number.
int32_t HexDigitValue(std::string_view text);

// The binary text of value, width characters long; width is widened in steps
// of 8 until value fits and handed back.
std::string ToBinaryText(int32_t value, int16_t& width);

// 2^index for 0..30, -2147483648 for 31; nullopt (invalid argument) otherwise.
std::optional<int32_t> PowerOfTwo(int32_t index);

// The bits as a whole number, last character least significant. nullopt for a
// character other than '0'/'1', or a '1' 33 or more places from the end.
std::optional<int32_t> BitsToUnsigned(std::string_view bits);

// u >= 32768 ? u - 65535 : u, with u read as BitsToUnsigned reads it.
std::optional<int32_t> BitsToSigned16(std::string_view bits);

// u >= 127 ? u - 255 : u, with u read as BitsToUnsigned reads it.
std::optional<int32_t> BitsToSigned8(std::string_view bits);

}  // namespace pelix3
