#pragma once
// A busy limits file for the benchmarks: every channel limited by bounds
// made from the benchmarks' 10000-frame log.

#include "limits/limits_file.h"

namespace pelix3 {

// Bounds 5% and 15% inside each channel's range over the log, every third
// channel with "after 2": many frames beyond some bound.
const LimitsFile& AllChannelsLimited();

}  // namespace pelix3
