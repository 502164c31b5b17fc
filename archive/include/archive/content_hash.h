#pragma once
// A fast 64-bit hash of a byte string, to recognise contents (not a
// cryptographic digest).

#include <cstdint>
#include <string_view>

namespace pelix3 {

uint64_t ContentHash(std::string_view bytes);

}  // namespace pelix3
