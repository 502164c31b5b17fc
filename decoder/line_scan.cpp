#include "line_scan.h"

#include <algorithm>
#include <array>

#include "decoder/cpu_tier.h"
#include "files/ascii.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace pelix3 {
namespace {

constexpr std::array<uint8_t, 256> kDigitValues = [] {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    // Every character that is not a hex digit reads as digit 0.
    table[static_cast<size_t>(c)] =
        static_cast<uint8_t>(std::max(0, HexDigitOf(static_cast<char>(c))));
  }
  return table;
}();

size_t GatherScalar(std::string_view line, size_t i, char* out, int& count, int limit) {
  // A local copy: out may alias count as far as the compiler knows, which
  // would send every step through memory.
  int n = count;
  while (i < line.size() && n < limit) {
    // Each character adds at most one, so a block this long cannot overrun.
    const size_t block = std::min(line.size() - i, static_cast<size_t>(limit - n));
    for (const size_t end = i + block; i < end; ++i) {
      const char c = line[i];
      out[n] = c;
      n += (c != ' ');
    }
  }
  count = n;
  return i;
}

#if defined(__x86_64__)

// For each pattern of spaces among eight bytes (bit set = space), the byte
// indexes of the others in order, padded with 0x80 (which shuffles in zero).
constexpr std::array<std::array<uint8_t, 8>, 256> kCompressShuffles = [] {
  std::array<std::array<uint8_t, 8>, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    int next = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (!(mask & (1 << bit)))
        table[static_cast<size_t>(mask)][static_cast<size_t>(next++)] = static_cast<uint8_t>(bit);
    }
    while (next < 8) table[static_cast<size_t>(mask)][static_cast<size_t>(next++)] = 0x80;
  }
  return table;
}();

// Logs usually space their bytes evenly, "HH HH HH HH ": twelve characters
// whose spaces are exactly those at 2, 5, 8 and 11 hand over their other eight
// in one fixed shuffle.
constexpr unsigned kEvenlySpacedMask = 0x924;

// That shuffle: the eight characters of such a window first, zeros after
// (a negative index shuffles in zero).
__m128i EvenPairsPick() {
  return _mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, -128, -128, -128, -128, -128, -128, -128, -128);
}

// Sixteen characters a step instead of one, which makes opening a large log
// in the window faster than GatherScalar alone (bench/README.md has the
// figures).
__attribute__((target("ssse3,popcnt"))) size_t GatherSsse3(std::string_view line, size_t i,
                                                           char* out, int& count, int limit) {
  const __m128i space = _mm_set1_epi8(' ');
  const __m128i eight = _mm_set1_epi8(8);
  const __m128i evenPairs = EvenPairsPick();
  int n = count;  // local for the same reason as in GatherScalar
  // A step writes up to 16 characters (8 for an evenly spaced one): stay where
  // that cannot pass limit, and leave the last few to the scalar loop.
  while (i + 16 <= line.size() && n + 8 <= limit) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
    const auto spaces = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, space)));
    if ((spaces & 0xFFFu) == kEvenlySpacedMask) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n), _mm_shuffle_epi8(chunk, evenPairs));
      n += 8;
      // The trailing space is only passed when more characters follow.
      i += n == limit ? 11 : 12;
      continue;
    }
    if (n + 16 > limit) break;
    // Any other pattern: compress each half by its own space pattern.
    const unsigned low = spaces & 0xFFu;
    const unsigned high = spaces >> 8;
    const __m128i lowShuffle =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompressShuffles[low].data()));
    __m128i highShuffle =
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kCompressShuffles[high].data()));
    // Indexes of the high half count from 8; padding (0x80) stays negative.
    highShuffle = _mm_or_si128(
        highShuffle, _mm_and_si128(eight, _mm_cmpgt_epi8(highShuffle, _mm_set1_epi8(-1))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n), _mm_shuffle_epi8(chunk, lowShuffle));
    n += 8 - _mm_popcnt_u32(low);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n), _mm_shuffle_epi8(chunk, highShuffle));
    n += 8 - _mm_popcnt_u32(high);
    i += 16;
  }
  count = n;
  return GatherScalar(line, i, out, count, limit);
}

#endif

}  // namespace

size_t GatherNonSpaces(std::string_view line, size_t from, char* out, int& count, int limit) {
#if defined(__x86_64__)
  // Kept here too: this runs twice a line, and the tier lives in another file.
  static const bool vector = ActiveCpuTier() >= CpuTier::Ssse3;
  if (vector) return GatherSsse3(line, from, out, count, limit);
#endif
  return GatherScalar(line, from, out, count, limit);
}

void PackHexDigits(const char* digits, int n, uint8_t* bytes) {
  const auto digit = [&](int i) { return kDigitValues[static_cast<unsigned char>(digits[i])]; };
  int i = 0;
  for (; i + 1 < n; i += 2) bytes[i / 2] = static_cast<uint8_t>(digit(i) << 4 | digit(i + 1));
  if (i < n) bytes[i / 2] = static_cast<uint8_t>(digit(i) << 4);
}

}  // namespace pelix3
