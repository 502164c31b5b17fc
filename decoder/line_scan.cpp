#include "decoder/line_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "decoder/ascii.h"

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

void PackScalar(const char* digits, int from, int n, uint8_t* bytes) {
  const auto digit = [&](int i) { return kDigitValues[static_cast<unsigned char>(digits[i])]; };
  int i = from;
  for (; i + 1 < n; i += 2) bytes[i / 2] = static_cast<uint8_t>(digit(i) << 4 | digit(i + 1));
  if (i < n) bytes[i / 2] = static_cast<uint8_t>(digit(i) << 4);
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

// Unsigned x <= bound, bytewise.
__m128i AtMost(__m128i x, __m128i bound) {
  return _mm_cmpeq_epi8(_mm_min_epu8(x, bound), x);
}

// Sixteen hex digit characters as eight bytes, first digit high; any other
// character reads as digit 0.
__m128i PackSixteenDigits(__m128i c) {
  const __m128i decimal = _mm_sub_epi8(c, _mm_set1_epi8('0'));
  const __m128i letter = _mm_sub_epi8(_mm_or_si128(c, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  const __m128i value = _mm_or_si128(
      _mm_and_si128(AtMost(decimal, _mm_set1_epi8(9)), decimal),
      _mm_and_si128(AtMost(letter, _mm_set1_epi8(5)), _mm_add_epi8(letter, _mm_set1_epi8(10))));
  // In each 16-bit lane the first digit is the low byte: (first << 4) | second.
  const __m128i pairs = _mm_or_si128(
      _mm_and_si128(_mm_slli_epi16(value, 4), _mm_set1_epi16(0x00F0)), _mm_srli_epi16(value, 8));
  return _mm_packus_epi16(pairs, _mm_setzero_si128());
}

void PackSse2(const char* digits, int n, uint8_t* bytes) {
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + i / 2), PackSixteenDigits(c));
  }
  PackScalar(digits, i, n, bytes);
}

// The eight non-space characters of an evenly spaced twelve-character window
// that starts `offset` (0..4) characters into the sixteen at text, or false
// when the window is laid out any other way.
__attribute__((target("ssse3"))) bool EvenWindow(const char* text, int offset, __m128i& digits) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const auto spaces =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(' '))));
  if (((spaces >> offset) & 0xFFFu) != kEvenlySpacedMask) return false;
  // Adding the offset keeps the padding indexes negative, which shuffle in zero.
  const __m128i pick = _mm_add_epi8(EvenPairsPick(), _mm_set1_epi8(static_cast<char>(offset)));
  digits = _mm_shuffle_epi8(chunk, pick);
  return true;
}

__attribute__((target("ssse3"))) int PackEvenPairsSsse3(std::string_view line, size_t& i,
                                                        int maxBytes, uint8_t* bytes) {
  while (i < line.size() && line[i] == ' ') ++i;  // spaces before the run are dropped anyway
  int packed = 0;
  // Each window reads sixteen characters and takes the first twelve.
  while (packed + 8 <= maxBytes && i + 28 <= line.size()) {
    __m128i first;
    __m128i second;
    if (!EvenWindow(line.data() + i, 0, first) || !EvenWindow(line.data() + i + 12, 0, second))
      break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + packed),
                     PackSixteenDigits(_mm_unpacklo_epi64(first, second)));
    packed += 8;
    i += 24;
  }
  // One more window of four bytes. It often lies too close to the end of the
  // line for a forward load, so the sixteen characters that end the line are
  // read instead, and the window is found at its offset among them.
  if (packed + 4 <= maxBytes && line.size() >= 16 && i + 12 <= line.size()) {
    const size_t load = std::min(i, line.size() - 16);
    __m128i digits;
    if (EvenWindow(line.data() + load, static_cast<int>(i - load), digits)) {
      const int four = _mm_cvtsi128_si32(PackSixteenDigits(digits));
      std::memcpy(bytes + packed, &four, 4);
      packed += 4;
      i += 12;
    }
  }
  return packed;
}

__attribute__((target("avx2"))) inline __m256i AtMost(__m256i x, __m256i bound) {
  return _mm256_cmpeq_epi8(_mm256_min_epu8(x, bound), x);
}

// PackSixteenDigits in each 128-bit lane.
__attribute__((target("avx2"))) __m256i PackSixteenDigitsPerLane(__m256i c) {
  const __m256i decimal = _mm256_sub_epi8(c, _mm256_set1_epi8('0'));
  const __m256i letter =
      _mm256_sub_epi8(_mm256_or_si256(c, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  const __m256i value =
      _mm256_or_si256(_mm256_and_si256(AtMost(decimal, _mm256_set1_epi8(9)), decimal),
                      _mm256_and_si256(AtMost(letter, _mm256_set1_epi8(5)),
                                       _mm256_add_epi8(letter, _mm256_set1_epi8(10))));
  const __m256i pairs =
      _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(value, 4), _mm256_set1_epi16(0x00F0)),
                      _mm256_srli_epi16(value, 8));
  return _mm256_packus_epi16(pairs, _mm256_setzero_si256());
}

// Four windows a step: two in each 256-bit load pair, checked with one
// compare each; the SSSE3 steps then take what is left in eights.
__attribute__((target("avx2"))) int PackEvenPairsAvx2(std::string_view line, size_t& i,
                                                      int maxBytes, uint8_t* bytes) {
  while (i < line.size() && line[i] == ' ') ++i;
  const __m256i space = _mm256_set1_epi8(' ');
  const __m256i pick = _mm256_broadcastsi128_si256(EvenPairsPick());  // in each lane
  constexpr unsigned kTwoWindows = kEvenlySpacedMask | (kEvenlySpacedMask << 16);
  int packed = 0;
  while (packed + 16 <= maxBytes && i + 52 <= line.size()) {
    const char* text = line.data() + i;
    const auto at = [text](int offset) { return reinterpret_cast<const __m128i*>(text + offset); };
    const __m256i front = _mm256_loadu2_m128i(at(12), at(0));  // windows 0 | 1
    const __m256i back = _mm256_loadu2_m128i(at(36), at(24));  // windows 2 | 3
    const auto frontSpaces =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(front, space)));
    const auto backSpaces =
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(back, space)));
    if ((frontSpaces & 0x0FFF0FFFu) != kTwoWindows || (backSpaces & 0x0FFF0FFFu) != kTwoWindows)
      break;
    // Lanes hold the digits of windows 0 and 2, and of 1 and 3; packed, each
    // lane's first eight bytes are its two windows' four bytes apiece.
    const __m256i digits =
        _mm256_unpacklo_epi64(_mm256_shuffle_epi8(front, pick), _mm256_shuffle_epi8(back, pick));
    const __m256i lanes = PackSixteenDigitsPerLane(digits);
    const __m256i inOrder =
        _mm256_permutevar8x32_epi32(lanes, _mm256_setr_epi32(0, 4, 1, 5, 2, 3, 6, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + packed), _mm256_castsi256_si128(inOrder));
    packed += 16;
    i += 48;
  }
  return packed + PackEvenPairsSsse3(line, i, maxBytes - packed, bytes + packed);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasSsse3() {
  static const bool has = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("popcnt");
  return has;
}

#endif

}  // namespace

size_t GatherNonSpaces(std::string_view line, size_t from, char* out, int& count, int limit) {
#if defined(__x86_64__)
  if (HasSsse3()) return GatherSsse3(line, from, out, count, limit);
#endif
  return GatherScalar(line, from, out, count, limit);
}

int PackEvenlySpacedPairs(std::string_view line, size_t& i, int maxBytes, uint8_t* bytes) {
#if defined(__x86_64__)
  if (HasSsse3()) {
    return HasAvx2() ? PackEvenPairsAvx2(line, i, maxBytes, bytes)
                     : PackEvenPairsSsse3(line, i, maxBytes, bytes);
  }
#endif
  (void)line;
  (void)i;
  (void)maxBytes;
  (void)bytes;
  return 0;
}

void PackHexDigits(const char* digits, int n, uint8_t* bytes) {
#if defined(__x86_64__)
  PackSse2(digits, n, bytes);
#else
  PackScalar(digits, 0, n, bytes);
#endif
}

}  // namespace pelix3
