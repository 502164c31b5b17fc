/*
 * Builds a limits file whose limits lie inside each channel's range across the bench log's frames,
 * so many frames cross them.
 */
#include "bench/busy_limits.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bench/bench_log.h"

namespace pelix3 {

const LimitsFile& AllChannelsLimited() {
  static const LimitsFile limits = [] {
    const FrameTable& table = BenchFrameTable();
    std::string text;
    // Frame entries are numbered from 1. A channel ranging from 0 to 100 gets limits 5, 15, 85 and
    // 95, and every third channel also gets " after 2".
    for (int channel = 0; channel < kChannelCount; ++channel) {
      double low = table.Entry(1)->values[channel];
      double high = low;
      for (int32_t k = 2; k <= table.FrameCount(); ++k) {
        low = std::min(low, table.Entry(k)->values[channel]);
        high = std::max(high, table.Entry(k)->values[channel]);
      }
      const double span = high - low;
      char line[200];
      // %.17g writes each double with enough digits to read back the same value.
      std::snprintf(line, sizeof line, "%d = %.17g %.17g %.17g %.17g%s\n", channel,
                    low + 0.05 * span, low + 0.15 * span, high - 0.15 * span, high - 0.05 * span,
                    channel % 3 == 0 ? " after 2" : "");
      text += line;
    }
    return ParseLimitsFile(text);
  }();
  return limits;
}

}  // namespace pelix3
