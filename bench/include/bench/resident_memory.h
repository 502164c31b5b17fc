#pragma once
// The process's resident memory, for benchmarks that show memory held flat.

namespace pelix3 {

// The peak resident set so far (getrusage), in kilobytes.
double PeakResidentKb();

// The resident set now (/proc/self/statm), in kilobytes.
double CurrentResidentKb();

}  // namespace pelix3
