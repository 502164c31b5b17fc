// Channel selection and the history chart.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "ui/channel_chart.h"
#include "ui/form1.h"
#include "ui/window_colours.h"

namespace pelix3 {

void Form1::SelectChannel(int channel) {
  if (channel < 0 || channel >= kChannelCount) return;
  session_.selectedChannel = channel;
  const QString unit = unitLabels_[channel]->text();
  chartFrame_->setTitle(
      unit.isEmpty() ? channelButtons_[channel]->text()
                     : QStringLiteral("%1 (%2)").arg(channelButtons_[channel]->text(), unit));
  ClearOptionsExcept(channel);
  for (int j = 0; j < kChannelCount; ++j) {
    if (j != channel) SetFieldColour(j, PlainFieldColour);
  }
  SetFieldColour(channel, SelectedFieldColour);
  PlotChannel(channel);
}

void Form1::PlotChannel(int channel) {
  if (channel < 0 || channel >= kChannelCount) return;
  // One row per stored frame: frames counted beyond the capacity have
  // nothing to plot.
  const int32_t stored = std::min(session_.frameTable.FrameCount(), kFrameCapacity);
  QVector<double> values(stored);
  QVector<QString> labels(stored);
  for (int32_t k = 1; k <= stored; ++k) {
    const FrameRecord& entry = *session_.frameTable.Entry(k);
    values[k - 1] = entry.values[static_cast<size_t>(channel)];
    labels[k - 1] =
        QString::fromLatin1(entry.label.data(), static_cast<qsizetype>(entry.label.size()));
  }
  chart_->SetRows(std::move(values), std::move(labels), barsCheckBox_->isChecked());
}

void Form1::Check1Click() {
  PlotChannel(session_.selectedChannel);
}

void Form1::ClearOptionsExcept(int channel) {
  QAbstractButton* chosen = channelButtonGroup_->checkedButton();
  if (chosen == nullptr || channelButtonGroup_->id(chosen) == channel) return;
  // An exclusive group keeps one button checked; let go of it for a moment.
  channelButtonGroup_->setExclusive(false);
  chosen->setChecked(false);
  channelButtonGroup_->setExclusive(true);
}

}  // namespace pelix3
