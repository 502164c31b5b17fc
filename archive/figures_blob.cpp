/*
 * Packs each channel's count, min, max and mean as four raw 8-byte fields, channel after channel,
 * so channel c starts at byte 32 × c. Decoding copies out one channel's 32 bytes without unpacking
 * the rest of the blob.
 */
#include "figures_blob.h"

#include <bit>
#include <cstring>

namespace pelix3 {
namespace {

// count, min, max, mean as 8 bytes each, little-endian as every supported
// processor stores them.
static_assert(std::endian::native == std::endian::little);
constexpr size_t kFigureBytes = 4 * 8;

}  // namespace

std::string EncodeFigures(const PassFigures& figures) {
  // The blob is sized exactly, 32 bytes per channel, and every byte is then overwritten.
  std::string blob(figures.size() * kFigureBytes, '\0');
  char* out = blob.data();
  for (const ChannelFigures& f : figures) {
    std::memcpy(out, &f.count, 8);
    std::memcpy(out + 8, &f.min, 8);
    std::memcpy(out + 16, &f.max, 8);
    std::memcpy(out + 24, &f.mean, 8);
    out += kFigureBytes;
  }
  return blob;
}

ChannelFigures DecodeFigures(std::string_view blob, int channel) {
  ChannelFigures f;
  const size_t at = static_cast<size_t>(channel) * kFigureBytes;
  // A negative channel, or a blob too short for it, gives default figures; channel 3, for example,
  // needs at least 128 bytes.
  if (channel < 0 || at + kFigureBytes > blob.size()) return f;
  const char* in = blob.data() + at;
  std::memcpy(&f.count, in, 8);
  std::memcpy(&f.min, in + 8, 8);
  std::memcpy(&f.max, in + 16, 8);
  std::memcpy(&f.mean, in + 24, 8);
  return f;
}

}  // namespace pelix3
