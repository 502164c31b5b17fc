#pragma once
// The chart frame with what chooses its channel: the frame (captioned with
// the chosen channel and its unit), the history chart, the "B" box that
// switches bars and line, and the one exclusive group of the channels'
// option buttons. Ctrl+click or Ctrl+Space on an option button adds its
// channel to the chart's overlay or takes it away. The panel reads the
// frames from the session and never changes it; the window keeps the
// choice. Chart features grow here, apart from the frame tabs; the chart's
// axis and statistics panel are kept in the user's state file
// (ui/chart_state.h).

#include <QGroupBox>
#include <QVector>

#include "ui/channel_chart.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace pelix3 {

class OverlayClicks;
struct Session;

class ChannelPanel final : public QGroupBox {
  Q_OBJECT

 public:
  // Lies in parent at the chart frame's place; its caption is bold and
  // larger than windowFont, its controls keep windowFont.
  ChannelPanel(const Session& session, const QFont& windowFont, QWidget* parent);

  // Adds an option button that chooses channel.
  void AddChooser(QAbstractButton* button, int channel);
  // Captions the frame after the first of channels, checks its option
  // button alone and plots each channel's value in every stored frame.
  void ShowChannels(const QVector<int>& channels);
  // The channels the chart shows, its own first.
  QVector<int> Channels() const;
  // Ctrl+click: channel joins the overlay or leaves it; a refusal is noted.
  // With no channel chosen yet it is chosen, as a plain click would.
  void ToggleOverlayChannel(int channel);

  // Marks frame k in the chart as the frame shown.
  void MarkFrame(int k);
  // A step to frame k brings it into the chart's view.
  void BringFrameIntoView(int k);
  // The chart's view, and the same view shown again over the frames of a
  // reload.
  ChartView ChartViewShown() const;
  void ShowChartView(const ChartView& view);

  // The "B" box, which a snapshot leaves out.
  QWidget* BarsBox() const;
  const ChannelChart& Chart() const { return *chart_; }

  // Where the chart's picture of this suffix ("png", "svg", "pdf") is
  // offered: the image folder, the log's and the chart's channel's names.
  QString SuggestedPicturePath(const QString& suffix) const;
  // Saves the chart's picture at path: the status line's text.
  QString SavePicture(const QString& path);

 signals:
  // The operator clicked channel's option button.
  void ChannelChosen(int channel);
  // A click in the chart picked frame k.
  void FramePicked(int k);
  // The chart's context menu asked for its picture as a file of suffix.
  void PictureAsked(const QString& suffix);
  // What the status line should say of an overlay refused.
  void Noted(const QString& text);

 private:
  void CheckOnly(int channel);
  void KeepChartState();

  const Session& session_;
  QString chartStateFile_;
  ChannelChart* chart_ = nullptr;
  QCheckBox* barsBox_ = nullptr;
  QButtonGroup* choosers_ = nullptr;  // one exclusive group across all four tabs
  OverlayClicks* overlayClicks_ = nullptr;
};

}  // namespace pelix3
