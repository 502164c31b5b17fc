#pragma once
// One channel drawn in the history chart, as the chart's own files share it.

#include <qcustomplot.h>

#include "ui/channel_chart.h"

namespace pelix3 {

// One channel's plottables: which of them shows depends on bars or line and
// on how many pixels a row has.
struct ChannelChart::Series {
  ChartChannel channel;
  int colour = 0;  // index into the chart's colours
  QCPBars* bars = nullptr;
  QCPGraph* dense = nullptr;
  QCPGraph* line = nullptr;
};

}  // namespace pelix3
