#pragma once
// The chart's horizontal axis ticks: whole rows labelled with their frames'
// labels, or UTC times, each piece of a pass (between on-board clock resets)
// ticked at its own times.

#include <qcustomplot.h>

#include <functional>

#include "analysis/time_axis.h"

namespace pelix3 {

// Ticks on whole rows only, a readable subset of them, labelled by label;
// the chart asks the ticker only for what it draws, so a 10000-row chart
// costs no more than a 10-row one.
class RowTicker : public QCPAxisTicker {
 public:
  RowTicker(std::function<int()> rowCount, std::function<QString(int)> label);

 protected:
  double getTickStep(const QCPRange& range) override;
  int getSubTickCount(double) override { return 0; }
  QVector<double> createTickVector(double step, const QCPRange& range) override;
  QString getTickLabel(double tick, const QLocale&, QChar, int) override;

 private:
  std::function<int()> rowCount_;
  std::function<QString(int)> label_;
};

// Ticks at round UTC times (seconds to days apart) within each piece of
// axis, and where each piece after a reset starts, labelled "hh:mm:ss" (or "hh:mm" a minute or more
// apart), with the date under the first label and under every label of a new day.
class UtcTicker : public QCPAxisTicker {
 public:
  explicit UtcTicker(const TimeAxis& axis);

 protected:
  double getTickStep(const QCPRange& range) override;
  int getSubTickCount(double) override { return 0; }
  QVector<double> createTickVector(double step, const QCPRange& range) override;
  QVector<QString> createLabelVector(const QVector<double>& ticks, const QLocale&, QChar,
                                     int) override;

 private:
  const TimeAxis& axis_;
  double step_ = 1;
};

}  // namespace pelix3
