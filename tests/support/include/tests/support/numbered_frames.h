#pragma once
// Frame lines numbered in their labels, for test logs whose frames must be
// told apart: prefix + a three-digit number, each frame's raw fields filled
// in by the caller (all zero otherwise).

#include <functional>
#include <string>
#include <string_view>

#include "devtools/frame_encoder.h"

namespace pelix3 {

// Fills frame number's raw fields.
using FrameFields = std::function<void(int number, RawFields& fields)>;

// count frame lines, each ended by "\n", numbered from first on.
std::string NumberedFrames(std::string_view prefix, int first, int count,
                           const FrameFields& fill = {});

}  // namespace pelix3
