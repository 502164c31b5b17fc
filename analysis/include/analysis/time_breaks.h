#pragma once
// Where the on-board time of a pass breaks between two neighbouring frames:
// a gap, where it jumps forward by more than three times the log's usual
// step (frames were lost or not received), or a reset, where it goes back
// (the on-board computer restarted its clock).

#include <cstdint>
#include <span>
#include <vector>

namespace pelix3 {

enum class TimeBreakKind { Gap, Reset };

// A break between frame and frame + 1.
struct TimeBreak {
  int32_t frame = 0;
  TimeBreakKind kind = TimeBreakKind::Gap;
  bool operator==(const TimeBreak&) const = default;
};

// How much larger than the usual step a forward step must be to be a gap.
inline constexpr double kGapFactor = 3.0;

// The median of the steps by which times go forward from one frame to the
// next; steps of zero (frames of the same second) and back are not counted.
// 0 when there is no step forward.
double MedianForwardStep(std::span<const double> times);

// The breaks in times (times[k - 1] is frame k's, in seconds), in frame
// order. logEnds are the frame counts after each log of the table, in
// order; every log's usual step is its own median forward step (the whole
// table's for a log without one), and the step into a log is judged by the
// log it enters. No logEnds: the table is one log.
std::vector<TimeBreak> FindTimeBreaks(std::span<const double> times,
                                      std::span<const int32_t> logEnds = {});

}  // namespace pelix3
