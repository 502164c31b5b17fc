#pragma once
// The chart frame with what chooses its channel: the frame (captioned with
// the chosen channel and its unit), the history chart, the "B" box that
// switches bars and line, and the one exclusive group of the channels'
// option buttons. The panel reads the frames from the session and never
// changes it; the window keeps the choice. Chart features grow here, apart
// from the frame tabs.

#include <QGroupBox>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace pelix3 {

class ChannelChart;
struct Session;

class ChannelPanel final : public QGroupBox {
  Q_OBJECT

 public:
  // Lies in parent at the chart frame's place; its caption is bold and
  // larger than windowFont, its controls keep windowFont.
  ChannelPanel(const Session& session, const QFont& windowFont, QWidget* parent);

  // Adds an option button that chooses channel.
  void AddChooser(QAbstractButton* button, int channel);
  // Captions the frame, checks the channel's option button alone and plots
  // the channel's value in every stored frame.
  void ShowChannel(int channel);
  // Plots the session's chosen channel again (bars or line as "B" says).
  void Replot();

  // The "B" box, which a snapshot leaves out.
  QWidget* BarsBox() const;
  const ChannelChart& Chart() const { return *chart_; }

 signals:
  // The operator clicked channel's option button.
  void ChannelChosen(int channel);
  // A click in the chart picked frame k.
  void FramePicked(int k);

 private:
  void CheckOnly(int channel);

  const Session& session_;
  ChannelChart* chart_ = nullptr;
  QCheckBox* barsBox_ = nullptr;
  QButtonGroup* choosers_ = nullptr;  // one exclusive group across all four tabs
};

}  // namespace pelix3
