#pragma once
// How the window marks a value beyond its limits without touching the value
// field's own colours: a frame in the level's colour laid over the field's
// edge and a sign beside it, told apart by shape as well as colour (a
// triangle for yellow, a square for red). The same signs mark the tabs and
// the Limits summary's rows.

#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>

#include "limits/limit_levels.h"
#include "limits/limits_file.h"

class QLineEdit;
class QPainter;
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

// Lies over a value field and the room right of it (up to its unit label);
// lets every mouse event through to what lies below, so the field keeps its
// tooltip. Hidden at level None.
class LimitMark final : public QWidget {
  Q_OBJECT

 public:
  // field's frame and sign, a sibling of field; room is how far right of
  // the field the sign may reach.
  LimitMark(QLineEdit& field, int room, const ChannelLimits& limits, char decimalPoint);

  // Marks the field at level for value and writes the level's line below
  // the first line of the field's tooltip; at None the tooltip keeps its
  // first line alone.
  void Show(LimitLevel level, double value);
  LimitLevel Level() const { return level_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QLineEdit& field_;
  LimitToolTipLines lines_;
  LimitLevel level_ = LimitLevel::None;
};

}  // namespace pelix3
