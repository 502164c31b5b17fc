#pragma once
// How the window marks a value beyond its limits without touching the value
// field's own colours: a frame in the level's colour laid over the field's
// edge and a sign beside it, told apart by shape as well as colour (a
// triangle for yellow, a square for red). The same signs mark the tabs and
// the Limits summary's rows.

#include <QIcon>
#include <QString>
#include <QWidget>

#include "limits/limit_levels.h"
#include "limits/limits_file.h"

class QLineEdit;
class QPainter;
class QRectF;

namespace pelix3 {

// Lies over a value field and the room right of it (up to its unit label);
// lets every mouse event through to what lies below, so the field keeps its
// tooltip. Hidden at level None.
class LimitMark final : public QWidget {
  Q_OBJECT

 public:
  // field's frame and sign; room is how far right of the field the sign may reach.
  LimitMark(QLineEdit& field, int room);

  void SetLevel(LimitLevel level);
  LimitLevel Level() const { return level_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int fieldWidth_;
  LimitLevel level_ = LimitLevel::None;
};

// The level's sign as an icon; for None a blank one of the same size.
QIcon LimitLevelIcon(LimitLevel level);

// The level's sign (Yellow or Red) drawn filling area, for marks drawn
// among other things, such as a chart's points.
void PaintLimitSign(QPainter& painter, const QRectF& area, LimitLevel level);

// A bound or value in the general format (up to 15 significant digits).
QString LimitNumber(double value, char decimalPoint);

// "yellow" or "red".
QString LimitLevelName(LimitLevel level);

// The tooltip's line for value at level under limits, e.g. "red level: 31.5
// is above the red bound 30"; numbers in the general format with
// decimalPoint.
QString LimitToolTipLine(const ChannelLimits& limits, LimitLevel level, double value,
                         char decimalPoint);

}  // namespace pelix3
