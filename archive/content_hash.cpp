#include "archive/content_hash.h"

#include <cstring>

namespace pelix3 {
namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

uint64_t Mix(uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ULL;
  h ^= h >> 32;
  return h;
}

}  // namespace

uint64_t ContentHash(std::string_view bytes) {
  // Four independent lanes of 8 bytes keep the multiplier busy; the tail and
  // the length fold in at the end.
  uint64_t lanes[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL,
                       0x082EFA98EC4E6C89ULL};
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left >= 32) {
    for (uint64_t& lane : lanes) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      lane = (lane ^ word) * kMultiplier;
      lane ^= lane >> 29;
      p += 8;
    }
    left -= 32;
  }
  uint64_t h = bytes.size() * kMultiplier;
  for (const uint64_t lane : lanes) h = Mix(h ^ lane) * kMultiplier;
  while (left > 0) {
    uint64_t word = 0;
    const size_t n = left < 8 ? left : 8;
    std::memcpy(&word, p, n);
    h = Mix((h ^ word) * kMultiplier);
    p += n;
    left -= n;
  }
  return Mix(h);
}

}  // namespace pelix3
