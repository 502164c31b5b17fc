#pragma once
// The shading of the chart where its frames' on-board time breaks: a band
// from the frame before each break to the frame after it, at least a pixel
// wide, over the data.

#include <qcustomplot.h>

#include <functional>
#include <vector>

#include "analysis/time_breaks.h"

namespace pelix3 {

class GapShading : public QCPLayerable {
 public:
  // position(k) is where frame k stands on the axis rect's horizontal axis;
  // the shading lies on layer.
  GapShading(QCPAxisRect& axisRect, const QString& layer, std::function<double(int)> position);

  void SetBreaks(std::vector<TimeBreak> breaks) { breaks_ = std::move(breaks); }
  // The break whose band covers pixel x, if any.
  const TimeBreak* BreakAt(double x) const;
  // The band of a break in pixels.
  std::pair<double, double> Band(const TimeBreak& timeBreak) const;

 protected:
  void applyDefaultAntialiasingHint(QCPPainter* painter) const override;
  void draw(QCPPainter* painter) override;
  QRect clipRect() const override;

 private:
  QCPAxisRect& axisRect_;
  std::function<double(int)> position_;
  std::vector<TimeBreak> breaks_;
};

}  // namespace pelix3
