#pragma once
// How the window marks a value beyond its limits without touching the value
// field's own colours: a frame in the level's colour on the field's edge and
// a sign at its right end, told apart by shape as well as colour (a
// triangle for yellow, a square for red). The same signs mark the tabs and
// the Limits summary's rows.

#include <QIcon>
#include <QString>
#include <array>

#include "limits/limit_levels.h"
#include "limits/limits_file.h"

class QPainter;
class QRect;
class QRectF;

namespace pelix3 {

// The level's sign as an icon; for None a blank one of the same size.
QIcon LimitLevelIcon(LimitLevel level);

// The level's sign (Yellow or Red) drawn filling area, for marks drawn
// among other things, such as a chart's points.
void PaintLimitSign(QPainter& painter, const QRectF& area, LimitLevel level);

// A bound or value in the general format (up to 15 significant digits).
QString LimitNumber(double value, char decimalPoint);

// "yellow" or "red".
QString LimitLevelName(LimitLevel level);

// The tooltip's lines of one channel's limits, e.g. "red level: 31.5 is
// above the bound 30", numbers in the general format with decimalPoint. The
// bounds are written once; a frame writes its value alone.
class LimitToolTipLines {
 public:
  LimitToolTipLines(const ChannelLimits& limits, char decimalPoint);

  // The line for value at level (Yellow or Red).
  QString Line(LimitLevel level, double value) const;

 private:
  ChannelLimits limits_;
  char decimalPoint_;
  // " is below the bound -10" and " is above the bound 200" for yellow, then red.
  std::array<QString, 4> boundTexts_;
};

// The mark of a value field at level (Yellow or Red), painted over the
// field's own picture in field: a frame on its edge, which leaves its
// background and text, and the level's sign at its right end.
void PaintLimitFrame(QPainter& painter, const QRect& field, LimitLevel level);

// The width of that sign, in from the right edge of a field of height.
int LimitSignWidth(int fieldHeight);

}  // namespace pelix3
