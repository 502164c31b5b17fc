#include "ui/channel_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <algorithm>

#include "decoder/channel_table.h"
#include "twips.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/control_names.h"
#include "ui/session.h"
#include "ui/window_colours.h"

namespace pelix3 {
namespace {

constexpr double kFrameCaptionPoints = 9.75;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ChannelPanel::ChannelPanel(const Session& session, const QFont& windowFont, QWidget* parent)
    : QGroupBox(parent), session_(session) {
  setObjectName(ControlName::kChartFrame);
  setGeometry(TwipsRect(120, 4320, 10575 + kWindowWidening, 4935));
  QFont captionFont = windowFont;
  captionFont.setPointSizeF(kFrameCaptionPoints);
  captionFont.setBold(true);
  setFont(captionFont);
  // The border runs at half the caption's height with the caption on it, so
  // the chart below never covers it, with or without a caption.
  setStyleSheet(
      QStringLiteral(
          "QGroupBox#%1 { border: 1px solid %2; margin-top: %3px; }"
          "QGroupBox#%1::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
          .arg(QLatin1StringView(ControlName::kChartFrame), kBackColour.darker(140).name())
          .arg(QFontMetrics(captionFont).height() / 2));
  // The frame's children keep the window's font: weight given explicitly, as
  // an unset property would be inherited from the bold caption font.
  QFont plainFont = windowFont;
  plainFont.setBold(false);

  chart_ = new ChannelChart(this);
  chart_->setObjectName(ControlName::kChart);
  chart_->setGeometry(TwipsRect(120, 240, 10335 + kWindowWidening, 4575));
  chart_->setToolTip(QStringLiteral("graphical value"));
  chart_->setFont(plainFont);
  // "B" lies over the chart's lower right corner.
  barsBox_ = new QCheckBox(QStringLiteral("B"), this);
  barsBox_->setObjectName(ControlName::kBarsCheckBox);
  barsBox_->setGeometry(TwipsRect(9960 + kWindowWidening, 4560, 375, 255));
  barsBox_->setFont(plainFont);
  barsBox_->setAutoFillBackground(true);
  barsBox_->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));  // room for the "B"
  barsBox_->setChecked(true);
  barsBox_->raise();
  chart_->KeepClearOf(barsBox_->geometry().translated(-chart_->pos()));
  connect(barsBox_, &QCheckBox::clicked, this, &ChannelPanel::Replot);
  connect(chart_, &ChannelChart::RowPicked, this, &ChannelPanel::FramePicked);

  choosers_ = new QButtonGroup(this);
  choosers_->setObjectName(ControlName::kChannelButtonGroup);
  connect(choosers_, &QButtonGroup::idClicked, this, &ChannelPanel::ChannelChosen);
}

void ChannelPanel::AddChooser(QAbstractButton* button, int channel) {
  choosers_->addButton(button, channel);
}

QWidget* ChannelPanel::BarsBox() const {
  return barsBox_;
}

void ChannelPanel::ShowChannel(int channel) {
  const ChannelSpec& spec = kChannelTable[static_cast<size_t>(channel)];
  setTitle(spec.unit.empty()
               ? Latin1(spec.caption)
               : QStringLiteral("%1 (%2)").arg(Latin1(spec.caption), Latin1(spec.unit)));
  CheckOnly(channel);
  Replot();
}

void ChannelPanel::Replot() {
  const int channel = session_.selectedChannel;
  // One row per stored frame: frames counted beyond the capacity have
  // nothing to plot.
  const int32_t stored = std::min(session_.frameTable.FrameCount(), kFrameCapacity);
  QVector<double> values(stored);
  QVector<QString> labels(stored);
  for (int32_t k = 1; k <= stored; ++k) {
    const FrameRecord& entry = *session_.frameTable.Entry(k);
    values[k - 1] = entry.values[static_cast<size_t>(channel)];
    labels[k - 1] = Latin1(entry.label);
  }
  chart_->SetRows(std::move(values), std::move(labels), barsBox_->isChecked());
}

void ChannelPanel::CheckOnly(int channel) {
  QAbstractButton* chosen = choosers_->checkedButton();
  if (chosen == nullptr || choosers_->id(chosen) == channel) return;
  // An exclusive group keeps one button checked; let go of it for a moment.
  choosers_->setExclusive(false);
  chosen->setChecked(false);
  choosers_->setExclusive(true);
}

}  // namespace pelix3
