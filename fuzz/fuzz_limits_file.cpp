// The limits file parser over arbitrary bytes. Besides not crashing, it must
// keep its promises whatever the file holds: limits that apply are sound
// (finite bounds in order, "after" at least 1), bad lines are numbered within
// the file in order, a comment line changes nothing but the numbers after it,
// and the first line of a channel wins.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "limits/limits_file.h"

namespace {

using namespace pelix3;

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_limits_file: %s\n", what);
  std::abort();
}

bool SoundLimits(const ChannelLimits& limits) {
  double previous = -INFINITY;
  for (const std::optional<double>& bound :
       {limits.redLow, limits.yellowLow, limits.yellowHigh, limits.redHigh}) {
    if (!bound) continue;
    if (!std::isfinite(*bound) || *bound < previous) return false;
    previous = *bound;
  }
  return limits.after >= 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LimitsFile parsed = ParseLimitsFile(text);

  for (const std::optional<ChannelLimits>& limits : parsed.channels) {
    Require(!limits || SoundLimits(*limits), "unsound limits applied");
  }
  // Lines end at CR, LF or CR LF: the file holds at most one line per end, plus one.
  const size_t lineCount =
      1 + static_cast<size_t>(std::count_if(text.begin(), text.end(),
                                            [](char c) { return c == '\r' || c == '\n'; }));
  int previousLine = 0;
  for (const BadLimitsLine& bad : parsed.badLines) {
    Require(bad.lineNumber > previousLine, "bad lines out of order");
    Require(static_cast<size_t>(bad.lineNumber) <= lineCount, "bad line past the file's end");
    Require(!bad.reason.empty(), "bad line without a reason");
    previousLine = bad.lineNumber;
  }

  // A comment line first: the same limits, every bad line one further on.
  const LimitsFile commented = ParseLimitsFile("# limits\n" + text);
  Require(commented.channels == parsed.channels, "a comment line changed the limits");
  Require(commented.badLines.size() == parsed.badLines.size(),
          "a comment line changed the bad lines");
  for (size_t i = 0; i < parsed.badLines.size(); ++i) {
    Require(commented.badLines[i].lineNumber == parsed.badLines[i].lineNumber + 1,
            "a comment line did not move the line numbers by one");
  }

  // A later line for channel 28 applies only when none did before.
  const LimitsFile later = ParseLimitsFile(text + "\n28 = 1 2 3 4\n");
  const ChannelLimits added{1, 2, 3, 4, 1};
  Require(later.channels[28] == (parsed.channels[28] ? parsed.channels[28] : added),
          "a later line for a channel replaced the first");
  return 0;
}
