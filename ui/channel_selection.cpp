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
  if (channel < 0 || channel >= ChannelCount) return;
  selectedChannel_ = channel;
  const QString unit = Label2[channel]->text();
  Frame1->setTitle(unit.isEmpty() ? Option1[channel]->text()
                                  : QStringLiteral("%1 (%2)").arg(Option1[channel]->text(), unit));
  ClearOptionsExcept(channel);
  for (int j = 0; j < ChannelCount; ++j) {
    if (j != channel) SetFieldColour(j, PlainFieldColour);
  }
  SetFieldColour(channel, SelectedFieldColour);
  PlotChannel(channel);
}

void Form1::PlotChannel(int channel) {
  if (channel < 0 || channel >= ChannelCount) return;
  // One row per counted frame; rows beyond the capacity have no stored frame
  // and stay empty.
  const int32_t rows = frameTable_.FrameCount();
  const int32_t stored = std::min(rows, FrameCapacity);
  QVector<double> values(stored);
  QVector<QString> labels(stored);
  for (int32_t k = 1; k <= stored; ++k) {
    const FrameRecord& entry = *frameTable_.Entry(k);
    values[k - 1] = entry.values[static_cast<size_t>(channel)];
    labels[k - 1] =
        QString::fromLatin1(entry.label.data(), static_cast<qsizetype>(entry.label.size()));
  }
  MSChart1->SetRows(rows, std::move(values), std::move(labels), Check1->isChecked());
}

void Form1::Check1Click() {
  PlotChannel(selectedChannel_);
}

void Form1::ClearOptionsExcept(int channel) {
  QAbstractButton* chosen = Option1Group->checkedButton();
  if (chosen == nullptr || Option1Group->id(chosen) == channel) return;
  // An exclusive group keeps one button checked; let go of it for a moment.
  Option1Group->setExclusive(false);
  chosen->setChecked(false);
  Option1Group->setExclusive(true);
}

}  // namespace pelix3
