/*
 * Finds where the on-board time of a pass breaks. A backward step is a reset, and a forward step
 * larger than kGapFactor times the usual step is a gap. FindTimeBreaks walks the table log by log.
 * It takes each log's usual step from MedianForwardStep over that log alone, or over the whole
 * table when the log has no forward step.
 */
#include "analysis/time_breaks.h"

#include <algorithm>

namespace pelix3 {

double MedianForwardStep(std::span<const double> times) {
  std::vector<double> steps;
  for (size_t i = 1; i < times.size(); ++i) {
    if (times[i] > times[i - 1]) steps.push_back(times[i] - times[i - 1]);
  }
  // 0 means there is no usual step, and FindTimeBreaks then marks no gaps, only resets.
  if (steps.empty()) return 0;
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  // nth_element puts the upper middle at middle with only smaller or equal steps before it, so the
  // other middle is their maximum: steps 1, 2, 3, 10 give (2 + 3) / 2 = 2.5.
  std::nth_element(steps.begin(), middle, steps.end());
  if (steps.size() % 2 == 1) return *middle;
  // Of an even count, the mean of the two middle steps.
  const double below = *std::max_element(steps.begin(), middle);
  return (below + *middle) / 2;
}

std::vector<TimeBreak> FindTimeBreaks(std::span<const double> times,
                                      std::span<const int32_t> logEnds) {
  const auto frames = static_cast<int32_t>(times.size());
  const double wholeStep = MedianForwardStep(times);
  std::vector<TimeBreak> breaks;
  int32_t logStart = 1;  // first frame of the log
  size_t log = 0;
  while (logStart <= frames) {
    const int32_t logEnd =
        log < logEnds.size() ? std::clamp(logEnds[log], logStart, frames) : frames;
    const double own = MedianForwardStep(times.subspan(static_cast<size_t>(logStart - 1),
                                                       static_cast<size_t>(logEnd - logStart + 1)));
    const double usual = own > 0 ? own : wholeStep;
    // The step into the log, then the steps within it.
    for (int32_t k = std::max(logStart, 2); k <= logEnd; ++k) {
      const double step = times[static_cast<size_t>(k - 1)] - times[static_cast<size_t>(k - 2)];
      // A break is recorded at the frame before the step (k - 1); equal times are neither kind.
      if (step < 0)
        breaks.push_back({k - 1, TimeBreakKind::Reset});
      else if (usual > 0 && step > kGapFactor * usual)
        breaks.push_back({k - 1, TimeBreakKind::Gap});
    }
    logStart = logEnd + 1;
    ++log;
  }
  return breaks;
}

}  // namespace pelix3
