#pragma once
// What the chart is given from the decoded frames: the frames' labels, their
// UTC times and the breaks of their on-board time, and each channel's
// values, caption and unit.

#include <QString>
#include <QVector>

#include "ui/channel_chart.h"
#include "ui/session.h"

namespace pelix3 {

// Channel's caption, unit and value in every stored frame.
ChartChannel ChartChannelOf(const FrameTable& table, int channel);

// Gives chart the session's stored frames and draws channels over them, the
// first as the chart's own.
void PlotChannels(ChannelChart& chart, const Session& session, const QVector<int>& channels);

// The status note for a channel the overlay refused (Full or ThirdUnit),
// empty for any other answer.
QString OverlayRefusal(OverlayChange answer, const ChartChannel& channel,
                       const QVector<QString>& unitsShown);

}  // namespace pelix3
