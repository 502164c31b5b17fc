/*
 * Builds consecutive frame lines, each labelled prefix plus its number and encoded from zeroed
 * fields that the optional fill may set.
 */
#include "tests/support/numbered_frames.h"

#include <cstdio>

namespace pelix3 {

std::string NumberedFrames(std::string_view prefix, int first, int count, const FrameFields& fill) {
  std::string lines;
  for (int number = first; number < first + count; ++number) {
    RawFields fields{};
    if (fill) fill(number, fields);
    char digits[16];
    // Pads to three digits: 7 gives "007", while 1000 stays "1000".
    std::snprintf(digits, sizeof digits, "%03d", number);
    lines += EncodeFrameLine(std::string(prefix) + digits, EncodePayload(fields)) + "\n";
  }
  return lines;
}

}  // namespace pelix3
