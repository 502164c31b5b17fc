#pragma once
// The history chart of one channel: one row per stored frame, drawn as bars
// with thin outlines or as a broad line. The frame axis zooms with the mouse
// wheel, pans by dragging and resets on a double click; hovering a row shows
// its frame number, label and value, and a click on it (a press and release
// without dragging) picks it.

#include <qcustomplot.h>

#include <QLocale>
#include <QString>
#include <QVector>
#include <optional>

namespace pelix3 {

class ChannelChart : public QCustomPlot {
  Q_OBJECT

 public:
  explicit ChannelChart(QWidget* parent = nullptr);

  // Replaces every row: one per value, labelled by labels (an empty or
  // missing label shows the row number). Replots at the next turn of the
  // event loop.
  void SetRows(QVector<double> values, QVector<QString> labels, bool bars);

  int RowCount() const { return static_cast<int>(values_.size()); }
  const QVector<double>& Values() const { return values_; }
  bool ShowsBars() const { return barsMode_; }
  QCPBars* Bars() const { return bars_; }
  // Bars too narrow to show an outline, as one line per row from zero.
  QCPGraph* DenseBars() const { return denseBars_; }
  QCPGraph* Line() const { return line_; }
  // The text under the frame axis for row k (1-based).
  QString RowLabel(int row) const;
  // The hover read-out for row k, empty outside the rows that carry a value.
  QString ReadOut(int row) const;
  // Shows every row again after zooming or panning.
  void ResetView();
  // Keeps the axes and their labels out of area (in the chart's own
  // coordinates), where a control lies over the chart.
  void KeepClearOf(const QRect& area);

 signals:
  // A click picked row (1-based).
  void RowPicked(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FrameAxisChanged(const QCPRange& range);
  // The row under a point of the plot area, 0 elsewhere.
  int RowAt(const QPointF& point) const;
  void ShowReadOutAt(const QPointF& point);
  void ShowReadOut(const QString& text);
  void ApplyFont();
  void ApplyKeepClear();

  QCPBars* bars_;
  QCPGraph* denseBars_;
  QCPGraph* line_;
  QCPItemText* readOut_;
  QLocale locale_;
  bool barsMode_ = true;
  QVector<double> keys_;  // 1, 2, 3, ... kept between calls
  QVector<double> values_;
  QVector<QString> labels_;
  QRect keepClear_;
  std::optional<QPointF> mouse_;    // over the chart, where the read-out was asked for
  std::optional<QPointF> pressed_;  // a left press that may become a pick
  QCPRange rangeAtPress_;           // the frame axis then: a pan is no pick
};

}  // namespace pelix3
