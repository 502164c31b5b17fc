/*
 * Places each frame at a position on the display axis. Within a piece of frames with no clock
 * reset, positions follow UTC seconds one for one. Each later piece starts resetSpacing after the
 * end of the one before. LayOutTimeAxis builds the positions and the pieces together, and UtcAt
 * maps a position back to a UTC second through the piece it falls in.
 */
#include "analysis/time_axis.h"

#include <algorithm>

namespace pelix3 {

double ObtSeconds(double storedObtTime) {
  constexpr double kCounterRange = 4294967296.0;  // 2^32
  // A negative stored value is the upper half of the unsigned counter read as signed, so -1
  // becomes 4294967295.
  return storedObtTime < 0 ? storedObtTime + kCounterRange : storedObtTime;
}

double TimeAxis::UtcAt(double position) const {
  // With no pieces there is no offset, so the position is the UTC second itself.
  if (pieces.empty()) return position;
  // upper_bound finds the first piece starting after position, so the piece before it is the last
  // one starting at or before it.
  auto after =
      std::upper_bound(pieces.begin(), pieces.end(), position,
                       [](double p, const TimePiece& piece) { return p < piece.startPosition; });
  // A position before every piece uses the first piece, so its UTC second lies before that piece's
  // startUtc.
  const TimePiece& piece = after == pieces.begin() ? pieces.front() : *(after - 1);
  return piece.startUtc + (position - piece.startPosition);
}

TimeAxis LayOutTimeAxis(std::span<const double> utc, std::span<const TimeBreak> breaks,
                        double resetSpacing) {
  TimeAxis axis;
  const auto frames = static_cast<int32_t>(utc.size());
  axis.positions.resize(utc.size());
  // reset only moves forward, so the breaks are searched once in all; this needs them in frame
  // order, as FindTimeBreaks gives them.
  auto reset = breaks.begin();
  for (int32_t first = 1; first <= frames;) {
    reset = std::find_if(reset, breaks.end(), [first](const TimeBreak& b) {
      return b.kind == TimeBreakKind::Reset && b.frame >= first;
    });
    // A reset at frame f lies between f and f + 1, so the piece ends at f. For example, utc
    // 100,101,102,10,11 with a reset at 3 and spacing 2 gives frames 4 and 5 the positions 104 and
    // 105.
    const int32_t last = reset == breaks.end() ? frames : std::min(reset->frame, frames);
    TimePiece piece;
    piece.firstFrame = first;
    piece.lastFrame = last;
    piece.startUtc = utc[static_cast<size_t>(first - 1)];
    // The first piece keeps its UTC seconds as positions.
    piece.startPosition =
        axis.pieces.empty() ? piece.startUtc : axis.pieces.back().endPosition + resetSpacing;
    for (int32_t k = first; k <= last; ++k) {
      axis.positions[static_cast<size_t>(k - 1)] =
          piece.startPosition + (utc[static_cast<size_t>(k - 1)] - piece.startUtc);
    }
    piece.endPosition = axis.positions[static_cast<size_t>(last - 1)];
    axis.pieces.push_back(piece);
    first = last + 1;
  }
  return axis;
}

}  // namespace pelix3
