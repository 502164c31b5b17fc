/*
 * Turns the session's frame table into what the channel chart plots. PlotChannels builds one label
 * and one UTC second count per stored frame, finds the time breaks among those times and hands all
 * three to the chart with SetFrames. It then builds one ChartChannel per requested channel with
 * ChartChannelOf and passes them to SetChannels. OverlayRefusal words the message for a channel
 * the chart would not take. Only rows 1 to min(FrameCount, kFrameCapacity) are ever read.
 */
#include "ui/chart_plotting.h"

#include <algorithm>

#include "analysis/time_axis.h"
#include "analysis/time_breaks.h"

namespace pelix3 {
namespace {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int32_t StoredFrames(const FrameTable& table) {
  // Frames counted beyond the capacity have nothing to plot.
  return std::min(table.FrameCount(), kFrameCapacity);
}

QString UnitText(const QString& unit) {
  return unit.isEmpty() ? QStringLiteral("no unit") : unit;
}

}  // namespace

// channel must be a valid index into kChannelTable and into each frame's values, since nothing
// here checks it. Table rows are 1-based, so row k lands at index k - 1.
ChartChannel ChartChannelOf(const FrameTable& table, int channel) {
  const ChannelSpec& spec = kChannelTable[static_cast<size_t>(channel)];
  ChartChannel chartChannel{.channel = channel,
                            .caption = Latin1(spec.caption),
                            .unit = Latin1(spec.unit),
                            .values = QVector<double>(StoredFrames(table))};
  for (int32_t k = 1; k <= StoredFrames(table); ++k)
    chartChannel.values[k - 1] = table.Entry(k)->values[static_cast<size_t>(channel)];
  return chartChannel;
}

void PlotChannels(ChannelChart& chart, const Session& session, const QVector<int>& channels) {
  const FrameTable& table = session.frameTable;
  const int32_t stored = StoredFrames(table);
  QVector<QString> labels(stored);
  std::vector<double> utc(static_cast<size_t>(stored));
  for (int32_t k = 1; k <= stored; ++k) {
    const FrameRecord& entry = *table.Entry(k);
    labels[k - 1] = Latin1(entry.label);
    // A frame's time is the session's obtEpoch plus ObtSeconds of the frame's first value,
    // whatever channels are plotted.
    utc[static_cast<size_t>(k - 1)] =
        static_cast<double>(session.obtEpoch) + ObtSeconds(entry.values[0]);
  }
  std::vector<TimeBreak> breaks = FindTimeBreaks(utc, session.logEnds);
  chart.SetFrames(std::move(labels), std::move(utc), std::move(breaks));
  QVector<ChartChannel> drawn;
  for (const int channel : channels) drawn.append(ChartChannelOf(table, channel));
  chart.SetChannels(drawn);
}

QString OverlayRefusal(OverlayChange answer, const ChartChannel& channel,
                       const QVector<QString>& unitsShown) {
  // One pass each, so that a "%" in a caption is never taken for a place.
  switch (answer) {
    case OverlayChange::Full:
      return QStringLiteral("%1 not added: the chart shows %2 channels at most")
          .arg(channel.caption, QString::number(kMaxOverlayChannels));
    // For a unit "°C" with "V" and "A" shown, this reads "... its unit (°C) would be a third
    // beside V and A". An empty unit, or a missing entry of unitsShown (value gives an empty
    // string), reads "no unit".
    case OverlayChange::ThirdUnit:
      return QStringLiteral("%1 not added: its unit (%2) would be a third beside %3 and %4")
          .arg(channel.caption, UnitText(channel.unit), UnitText(unitsShown.value(0)),
               UnitText(unitsShown.value(1)));
    // Any other answer yields an empty string.
    default:
      return {};
  }
}

}  // namespace pelix3
