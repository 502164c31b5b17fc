#include "ui/channel_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <algorithm>

#include "decoder/channel_table.h"
#include "export/export_paths.h"
#include "twips.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/chart_bounds.h"
#include "ui/chart_plotting.h"
#include "ui/chart_state.h"
#include "ui/control_names.h"
#include "ui/local_path.h"
#include "ui/overlay_clicks.h"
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
  // "B": bars or the line, for every channel the chart shows.
  connect(barsBox_, &QCheckBox::clicked, chart_, &ChannelChart::SetBars);
  connect(chart_, &ChannelChart::RowPicked, this, &ChannelPanel::FramePicked);
  connect(chart_, &ChannelChart::SavePictureAsked, this, &ChannelPanel::PictureAsked);

  // The axis and the statistics panel as the operator left them last time.
  chartStateFile_ = ChartStateFile();
  const ChartState state = LoadChartState(chartStateFile_);
  chart_->SetFrameAxis(state.axis);
  chart_->SetStatisticsShown(state.statisticsShown);
  connect(chart_, &ChannelChart::FrameAxisChosen, this, &ChannelPanel::KeepChartState);
  connect(chart_, &ChannelChart::StatisticsShownChosen, this, &ChannelPanel::KeepChartState);

  choosers_ = new QButtonGroup(this);
  choosers_->setObjectName(ControlName::kChannelButtonGroup);
  connect(choosers_, &QButtonGroup::idClicked, this, &ChannelPanel::ChannelChosen);
  overlayClicks_ = new OverlayClicks(this);
  connect(overlayClicks_, &OverlayClicks::OverlayAsked, this, &ChannelPanel::ToggleOverlayChannel);
}

void ChannelPanel::AddChooser(QAbstractButton* button, int channel) {
  choosers_->addButton(button, channel);
  overlayClicks_->Watch(button, channel);
}

QWidget* ChannelPanel::BarsBox() const {
  return barsBox_;
}

void ChannelPanel::ShowChannels(const QVector<int>& channels) {
  const ChannelSpec& spec = kChannelTable[static_cast<size_t>(channels.front())];
  setTitle(spec.unit.empty()
               ? Latin1(spec.caption)
               : QStringLiteral("%1 (%2)").arg(Latin1(spec.caption), Latin1(spec.unit)));
  chart_->SetCaption(title());
  CheckOnly(channels.front());
  PlotChannels(*chart_, session_, channels);
  // The bounds of the first channel, on its value axis.
  ShowChannelBounds(*chart_, session_.limits.channels[static_cast<size_t>(channels.front())],
                    session_.decimalPoint);
}

QVector<int> ChannelPanel::Channels() const {
  return chart_->Channels();
}

void ChannelPanel::ToggleOverlayChannel(int channel) {
  if (channel < 0 || channel >= kChannelCount) return;
  if (chart_->Channels().front() < 0) {  // nothing chosen yet: no overlay to join
    if (QAbstractButton* button = choosers_->button(channel)) button->setChecked(true);
    emit ChannelChosen(channel);
    return;
  }
  const ChartChannel asked = ChartChannelOf(session_.frameTable, channel);
  const QVector<QString> units = chart_->Units();
  const QString refusal = OverlayRefusal(chart_->ToggleChannel(asked), asked, units);
  if (!refusal.isEmpty()) emit Noted(refusal);
}

void ChannelPanel::MarkFrame(int k) {
  chart_->MarkRow(k);
}

void ChannelPanel::BringFrameIntoView(int k) {
  chart_->BringRowIntoView(k);
}

ChartView ChannelPanel::ChartViewShown() const {
  return chart_->View();
}

void ChannelPanel::ShowChartView(const ChartView& view) {
  chart_->ShowView(view);
}

QString ChannelPanel::SuggestedPicturePath(const QString& suffix) const {
  const int first = chart_->Channels().front();
  const std::string_view caption =
      first >= 0 ? kChannelTable[static_cast<size_t>(first)].caption : std::string_view("chart");
  // The folder names a real place and goes through as the file system
  // spells it; the name is new text, made readable: a log named in Latin-1
  // bytes lends its name as the status line shows it, not with replacement
  // characters, and the caption is Latin-1 text.
  const std::string logPart = ChartPicturePath("", session_.currentFile, "", "");
  const std::string captionPart = ChartPicturePath("", "", caption, "");
  return FromLocal(session_.imageDir) + ShownPath(logPart) +
         QString::fromLatin1(captionPart.data(), static_cast<qsizetype>(captionPart.size())) +
         u'.' + suffix;
}

QString ChannelPanel::SavePicture(const QString& path) {
  const QString failure = chart_->SavePicture(path);
  // One pass, so that a "%" in the path stays as written.
  return failure.isEmpty() ? QStringLiteral("%1 saved").arg(path)
                           : QStringLiteral("%1 not saved: %2").arg(path, failure);
}

void ChannelPanel::KeepChartState() {
  SaveChartState(chartStateFile_, {chart_->Axis(), chart_->StatisticsShown()});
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
