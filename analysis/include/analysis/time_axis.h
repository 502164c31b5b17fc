#pragma once
// Frames placed on a UTC time axis. The on-board time counts seconds from an
// epoch; a frame stands at its UTC second. Where the clock was reset, the
// piece of the pass after the reset follows the piece before it, so that the
// frames keep their order along the axis.

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/time_breaks.h"

namespace pelix3 {

// The on-board seconds of a stored OBT.time value: the clock is an unsigned
// 32-bit counter, which the channel stores as a signed number.
double ObtSeconds(double storedObtTime);

// A run of frames without a reset, at positions position + (utc - startUtc).
struct TimePiece {
  int32_t firstFrame = 1;
  int32_t lastFrame = 1;
  double startPosition = 0;  // of firstFrame
  double startUtc = 0;       // of firstFrame, seconds since 1970-01-01T00:00:00Z
  double endPosition = 0;    // of lastFrame
};

struct TimeAxis {
  std::vector<double> positions;  // frame k's at positions[k - 1], never decreasing
  std::vector<TimePiece> pieces;  // in frame order

  // The UTC second shown at position: of the last piece starting at or before
  // it (the first piece before them all).
  double UtcAt(double position) const;
};

// Lays out frames whose UTC seconds are utc (frame k's at utc[k - 1]) with
// the resets among breaks; each piece after a reset starts resetSpacing
// after the last frame of the piece before.
TimeAxis LayOutTimeAxis(std::span<const double> utc, std::span<const TimeBreak> breaks,
                        double resetSpacing);

}  // namespace pelix3
