#pragma once
// The mark of the frame the window shows, in the history chart: a tinted
// band over its row, under the data so that bars and line stay as they
// are, at least a few pixels wide among thousands of rows, and a small
// pointer at the top edge of the plot that no bar can cover.

#include <qcustomplot.h>

#include <functional>

namespace pelix3 {

class FrameMark : public QCPLayerable {
 public:
  // The chart has rows() rows; position(k) is where row k stands on the axis
  // rect's horizontal axis and step() the usual distance between rows. The
  // mark lies on layer.
  FrameMark(QCPAxisRect& axisRect, const QString& layer, std::function<int()> rows,
            std::function<double(int)> position, std::function<double()> step);

  // Row k marked (1-based); 0 or a row the chart lacks marks nothing.
  void SetRow(int row) { row_ = row; }
  int Row() const { return row_; }
  // The band of the marked row in pixels, empty when nothing is marked.
  QRectF Band() const;

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;

 private:
  QCPAxisRect& axisRect_;
  std::function<int()> rows_;
  std::function<double(int)> position_;
  std::function<double()> step_;
  int row_ = 0;
};

}  // namespace pelix3
