/*
 * Provides two QCustomPlot tickers for the frame axis. RowTicker places ticks on whole row numbers
 * at 1-2-5 steps and labels them through its label callback. UtcTicker picks a step from
 * clock-friendly intervals, ticks round UTC times inside each piece of the TimeAxis and at the
 * start of each later piece, and adds the date on a change of day. getTickStep stores the step in
 * step_, which createLabelVector later reads, so labelling depends on the step call made earlier
 * in the same tick pass. UtcTicker keeps a reference to the axis, which must outlive it.
 */
#include "chart_tickers.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <array>
#include <cmath>

namespace pelix3 {
namespace {

constexpr int kLabelsAcross = 10;

// Steps a clock reader expects: 1, 2, 5, 10, 15, 30 seconds and minutes,
// then hours, then days.
constexpr std::array<double, 20> kTimeSteps = {1,     2,     5,     10,    15,     30,    60,
                                               120,   300,   600,   900,   1800,   3600,  7200,
                                               10800, 21600, 43200, 86400, 172800, 604800};

QDateTime UtcMoment(double seconds) {
  return QDateTime::fromSecsSinceEpoch(std::llround(seconds), QTimeZone::utc());
}

}  // namespace

RowTicker::RowTicker(std::function<int()> rowCount, std::function<QString(int)> label)
    : rowCount_(std::move(rowCount)), label_(std::move(label)) {
  setTickCount(kLabelsAcross);
}

double RowTicker::getTickStep(const QCPRange& range) {
  const double wanted = range.size() / tickCount();
  double step = 1;
  // For a range 0..730 with 10 ticks, wanted is 73. The loop tries 1, 2, 5, then 10, 20, 50, then
  // stops at 100. The step is never below 1, so ticks stay on whole rows.
  for (double decade = 1; step < wanted; decade *= 10) {
    for (double factor : {1.0, 2.0, 5.0}) {
      step = factor * decade;
      if (step >= wanted) break;
    }
  }
  return step;
}

QVector<double> RowTicker::createTickVector(double step, const QCPRange& range) {
  QVector<double> ticks;
  // The first tick is the first multiple of step at or above range.lower, but never below step, so
  // no tick falls on row 0 or below. The last tick is capped at the row count. For a range -3..37
  // with step 5 and 30 rows, this gives ticks 5, 10 and so on up to 30.
  const double first = std::max(step, std::ceil(range.lower / step) * step);
  const double last = std::min<double>(rowCount_(), range.upper);
  for (double tick = first; tick <= last; tick += step) ticks.append(tick);
  return ticks;
}

QString RowTicker::getTickLabel(double tick, const QLocale&, QChar, int) {
  // A tick is rounded to the nearest whole row before it is labelled.
  return label_(static_cast<int>(std::lround(tick)));
}

UtcTicker::UtcTicker(const TimeAxis& axis) : axis_(axis) {
  // Two-line labels are wider than frame numbers: fewer of them.
  setTickCount(kLabelsAcross / 2);
}

double UtcTicker::getTickStep(const QCPRange& range) {
  const double wanted = range.size() / tickCount();
  const auto found = std::find_if(kTimeSteps.cbegin(), kTimeSteps.cend(),
                                  [wanted](double step) { return step >= wanted; });
  // A 3600-second view with 5 ticks wants 720 and gets 900. Past a week the step becomes whole
  // days: wanting 864000 seconds gives ceil(10) days.
  step_ = found != kTimeSteps.cend() ? *found : std::ceil(wanted / 86400) * 86400;
  return step_;
}

QVector<double> UtcTicker::createTickVector(double step, const QCPRange& range) {
  // A piece after a reset is labelled where it starts, and round times too
  // close to such a start are left out.
  QVector<double> starts;
  // Only pieces from index 1 on start after a reset.
  for (size_t p = 1; p < axis_.pieces.size(); ++p) {
    const double start = axis_.pieces[p].startPosition;
    if (range.contains(start)) starts.append(start);
  }
  // A round time within half a step of a piece start is dropped, so its label does not collide
  // with the start's label.
  const auto crowded = [&starts, step](double tick) {
    return std::any_of(starts.cbegin(), starts.cend(),
                       [=](double start) { return std::fabs(tick - start) < step / 2; });
  };
  QVector<double> ticks;
  for (size_t p = 0; p < axis_.pieces.size(); ++p) {
    const TimePiece& piece = axis_.pieces[p];
    // The first and the last piece run on to the ends of the view.
    const double from = std::max(range.lower, p == 0 ? range.lower : piece.startPosition);
    const double to =
        std::min(range.upper, p + 1 == axis_.pieces.size() ? range.upper : piece.endPosition);
    if (from > to) continue;
    if (p > 0 && starts.contains(piece.startPosition)) ticks.append(piece.startPosition);
    // Within a piece, position = utc + offset. For example, startPosition 100 with startUtc 3605
    // and step 10 puts the first round time, 3610, at position 105.
    const double offset = piece.startPosition - piece.startUtc;
    for (double utc = std::ceil((from - offset) / step) * step; utc + offset <= to; utc += step) {
      if (!crowded(utc + offset)) ticks.append(utc + offset);
    }
  }
  return ticks;
}

QVector<QString> UtcTicker::createLabelVector(const QVector<double>& ticks, const QLocale&, QChar,
                                              int) {
  // step_ is the step that getTickStep chose for this same pass.
  const QString timeFormat = step_ >= 60 ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss");
  QVector<QString> labels;
  labels.reserve(ticks.size());
  QDate previous;
  for (const double tick : ticks) {
    const QDateTime moment = UtcMoment(axis_.UtcAt(tick));
    QString label = moment.toString(timeFormat);
    // A default QDate is null, so the first label always carries the date. Later labels carry it
    // only when the day changes.
    if (moment.date() != previous) label += u'\n' + moment.toString(QStringLiteral("yyyy-MM-dd"));
    previous = moment.date();
    labels.append(label);
  }
  return labels;
}

}  // namespace pelix3
