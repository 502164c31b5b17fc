#pragma once
// The history chart: one row per stored frame, drawn as bars with thin
// outlines or as a broad line, for one channel or an overlay of up to four
// with a legend and a second value axis for a second unit. The horizontal
// axis counts frames or shows UTC time from the frames' on-board time; where
// that time jumps or goes back, the line breaks and the break is shaded. The
// horizontal axis zooms with the mouse wheel, pans by dragging and resets on
// a double click; hovering a row shows its frame number, label and values,
// and a click on its bar or near its line (a press and release without
// dragging) picks it. The frame the window shows is marked. A panel can show
// the statistics of the frames in view, and the context menu saves or
// copies the chart as a picture.

#include <qcustomplot.h>

#include <QLocale>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/frame_statistics.h"
#include "analysis/time_axis.h"
#include "analysis/time_breaks.h"

namespace pelix3 {

class ChartStatisticsPanel;
class FrameMark;
class GapShading;

// One channel drawn in the chart.
struct ChartChannel {
  int channel = -1;  // its index in the channel table; -1 for rows of no channel
  QString caption;
  QString unit;
  QVector<double> values;  // one per row
};

// What the horizontal axis shows.
enum class FrameAxis { Frames, Utc };

// What asking for a channel in the overlay did.
enum class OverlayChange {
  Added,
  Removed,
  Full,       // four channels are shown already
  ThirdUnit,  // two units are shown already, neither the channel's
  Kept,       // the chart's own (first) channel, or no rows: nothing changed
};

inline constexpr int kMaxOverlayChannels = 4;

// What the frame axis shows, told in rows so that it can be shown again over
// more rows: all of them, the newest at the right edge, or a stretch from
// where its left edge stood by a row.
struct ChartView {
  enum class Kind { All, Newest, Stretch } kind = Kind::All;
  int row = 1;        // Stretch: the row nearest the left edge
  double offset = 0;  // Stretch: the left edge's distance from that row
  double width = 0;   // Newest and Stretch: in the axis's units
};

class ChannelChart : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ChannelChart(QWidget* parent = nullptr);
  ~ChannelChart() override;

  // One channel without a name over frames labelled by labels (an empty or
  // missing label shows the row number) and of unknown time. Replots at the
  // next turn of the event loop, as every change below does.
  void SetRows(QVector<double> values, QVector<QString> labels, bool bars);

  // The frames the rows stand for: their labels, and their UTC seconds with
  // the breaks of their on-board time between them (both empty where the
  // time is not known: no UTC axis, no shading).
  void SetFrames(QVector<QString> labels, std::vector<double> utc, std::vector<TimeBreak> breaks);
  // Draws channels, the first being the chart's own, over the frames (none:
  // one channel of no values).
  void SetChannels(const QVector<ChartChannel>& channels);
  // Adds the channel to the overlay, or removes it when it is there already;
  // the chart's own channel stays.
  OverlayChange ToggleChannel(ChartChannel channel);
  // Whether a channel of that unit could be added now (Added), and if not why.
  OverlayChange CanAdd(const QString& unit) const;
  void SetBars(bool bars);
  void SetFrameAxis(FrameAxis axis);
  // What the picture of the chart is called: the chart frame's caption.
  void SetCaption(const QString& caption) { caption_ = caption; }
  void SetStatisticsShown(bool shown);

  int RowCount() const { return static_cast<int>(labels_.size()); }
  // The chart's own channel's values.
  const QVector<double>& Values() const;
  // The channel indexes drawn, the chart's own first.
  QVector<int> Channels() const;
  QVector<QString> Units() const;
  bool ShowsBars() const { return barsMode_; }
  FrameAxis Axis() const { return axisMode_; }
  bool HasTimes() const { return !utc_.empty(); }
  const std::vector<TimeBreak>& Breaks() const { return breaks_; }
  bool StatisticsShown() const;
  // The chart's own channel's bars, dense bars and line.
  QCPBars* Bars() const;
  // Bars too narrow to show an outline, as one line per row from zero.
  QCPGraph* DenseBars() const;
  QCPGraph* Line() const;
  // The plottable that draws the channel at position i of the overlay now.
  QCPAbstractPlottable* Plottable(int i) const;
  // Where frame k (1-based) stands on the horizontal axis.
  double PositionOf(int row) const;
  // The text under the frame axis for row k (1-based).
  QString RowLabel(int row) const;
  // The hover read-out for row k, empty outside the rows that carry a value.
  QString ReadOut(int row) const;
  // The frames in view, and each channel's statistics over them.
  FrameRun FramesInView() const;
  std::vector<std::optional<FrameStatistics>> StatisticsInView() const;
  // Those statistics as tab-separated text, a header line first.
  QString StatisticsText() const;
  // Shows every row again after zooming or panning.
  void ResetView();
  // The view now, and the same view over the rows given since: a stretch
  // stays where it stood, a view of the newest row slides to the newest.
  ChartView View() const;
  void ShowView(const ChartView& view);

  // Marks row k (1-based) as the frame shown; 0 marks none.
  void MarkRow(int row);
  int MarkedRow() const;
  // Pans the view, keeping its width, just far enough to show row k.
  void BringRowIntoView(int row);
  // Keeps the axes and their labels out of area (in the chart's own
  // coordinates), where a control lies over the chart.
  void KeepClearOf(const QRect& area);

  // The chart with its caption above and its axes named, as a picture file
  // (PNG, SVG or PDF by path's suffix; SVG and PDF hold the texts as text)
  // or on the clipboard. SavePicture replaces a file at path whole or not
  // at all: "" when it is written, else why not.
  QString SavePicture(const QString& path);
  void CopyPicture();

 signals:
  // A click picked row (1-based).
  void RowPicked(int row);
  // The context menu asked to save the picture as a file of this suffix.
  void SavePictureAsked(const QString& suffix);
  // The operator chose the horizontal axis or the statistics panel.
  void FrameAxisChosen(FrameAxis axis);
  void StatisticsShownChosen(bool shown);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Series;
  friend class ChartPictureLayout;

  Series& AddSeries(ChartChannel channel);
  void RemoveSeries(int index);
  void FillSeries(Series& series);
  void AfterSeriesChanged();
  void AssignValueAxes();
  void RescaleValueAxes();
  void ShowLegend();
  void ApplyAxisMode();
  const std::vector<double>& Positions() const;
  // The usual distance between neighbouring rows on the horizontal axis.
  double RowStep() const;
  void FrameAxisChanged(const QCPRange& range);
  // The row under a point of the plot area, 0 elsewhere.
  int RowAt(const QPointF& point) const;
  // The row whose bar or line lies at a point, give or take a few pixels; 0
  // on blank space.
  int RowDrawnAt(const QPointF& point) const;
  bool SeriesDrawnAt(const Series& series, int row, const QPointF& point) const;
  void ShowReadOutAt(const QPointF& point);
  void ShowReadOut(const QString& text);
  void UpdateStatistics();
  void PlaceStatisticsPanel();
  void ApplyFont();
  void ApplyKeepClear();

  std::vector<std::unique_ptr<Series>> series_;
  QCPBarsGroup* barsGroup_;
  GapShading* shading_;
  FrameMark* mark_;
  QCPItemText* readOut_;
  ChartStatisticsPanel* statisticsPanel_;
  QLocale locale_;
  QString caption_;
  bool barsMode_ = true;
  FrameAxis axisMode_ = FrameAxis::Frames;
  QVector<QString> labels_;
  std::vector<double> utc_;
  std::vector<TimeBreak> breaks_;
  std::vector<double> framePositions_;  // 1, 2, 3, ... kept between calls
  TimeAxis timeAxis_;
  double timeStep_ = 1;  // the usual step of the on-board time, seconds
  QVector<double> noValues_;
  QRect keepClear_;
  std::optional<QPointF> mouse_;    // over the chart, where the read-out was asked for
  std::optional<QPointF> pressed_;  // a left press that may become a pick
  QCPRange rangeAtPress_;           // the frame axis then: a pan is no pick
};

}  // namespace pelix3
