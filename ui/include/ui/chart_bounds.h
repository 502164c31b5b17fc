#pragma once
// A channel's limits drawn across its history chart: one horizontal line per
// bound, yellow ones dashed and red ones solid, each labelled at the right.

#include <optional>

#include "limits/limits_file.h"

class QCustomPlot;

namespace pelix3 {

// Replaces the bound lines chart shows by those of limits (none when absent).
void ShowChannelBounds(QCustomPlot& chart, const std::optional<ChannelLimits>& limits,
                       char decimalPoint);

}  // namespace pelix3
