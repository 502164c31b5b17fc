/*
 * Builds frame lines that pass the decoder's frame test. EncodePayload writes each cut channel's
 * raw field into a 1000-bit array and packs it into 250 upper-case hex digits. EncodeFrameLine
 * puts the label, filler and the "F0" marker in front of a payload.
 */
#include "devtools/frame_encoder.h"

#include <vector>

#include "decoder/log_decoder.h"

namespace pelix3 {

std::string EncodePayload(const RawFields& fields) {
  std::vector<int> bits(static_cast<size_t>(kFullPayloadDigits) * 4, 0);
  for (int c = 0; c < kCutChannelCount; ++c) {
    const ChannelSpec& spec = kChannelTable[static_cast<size_t>(c)];
    for (int b = 0; b < spec.width; ++b) {
      const int shift = spec.width - 1 - b;
      // start counts bit positions from 1, most significant bit first. For example, a width-3
      // field of 5 at start 9 sets indexes 8, 9 and 10 to 1, 0, 1.
      bits[static_cast<size_t>(spec.start - 1 + b)] =
          (fields[static_cast<size_t>(c)] >> shift) & 1u;
    }
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string payload;
  payload.reserve(static_cast<size_t>(kFullPayloadDigits));
  for (size_t i = 0; i < bits.size(); i += 4) {
    payload.push_back(kDigits[bits[i] << 3 | bits[i + 1] << 2 | bits[i + 2] << 1 | bits[i + 3]]);
  }
  return payload;
}

std::string EncodeFrameLine(std::string_view label, std::string_view payload, bool spaced) {
  std::string normalised;
  normalised.reserve(28 + payload.size());
  normalised.append(label.substr(0, 5));
  // A short label is padded with '0', so "AB" becomes "AB000".
  normalised.append(5 - std::min<size_t>(5, label.size()), '0');
  normalised.append("000102030405060708090");  // 21 filler digits: positions 6-26
  normalised.append("F0");
  normalised.append(payload);
  if (!spaced) return normalised;
  std::string line;
  line.reserve(normalised.size() * 3 / 2 + 1);
  for (size_t i = 0; i < normalised.size(); ++i) {
    line.push_back(normalised[i]);
    // A space after each pair except the last gives "HH HH HH".
    if (i % 2 == 1 && i + 1 < normalised.size()) line.push_back(' ');
  }
  return line;
}

}  // namespace pelix3
