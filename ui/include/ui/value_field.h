#pragma once
// A channel's read-only value field. With limits for its channel it marks a
// value beyond a bound itself, over its own edge, and keeps its designed
// colours: a frame in the level's colour with the level's sign at its right
// end (ui/limit_marks.h), and the level's line below the first line of its
// tooltip.

#include <QLineEdit>
#include <optional>

#include "limits/limit_levels.h"
#include "ui/limit_marks.h"

namespace pelix3 {

class ValueField final : public QLineEdit {
  Q_OBJECT

 public:
  explicit ValueField(QWidget* parent);

  // The channel's limits; a field without them never shows a level.
  void SetLimits(const ChannelLimits& limits, char decimalPoint);
  bool HasLimits() const { return lines_.has_value(); }

  // Marks the field at level for value (None: no mark).
  void ShowLevel(LimitLevel level, double value);
  LimitLevel Level() const { return level_; }

  // What the field's tooltip shows: its tooltip, and at a level the level's
  // line below it. Written when the tooltip is asked for, not at every frame.
  QString ToolTipShown() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<LimitToolTipLines> lines_;
  LimitLevel level_ = LimitLevel::None;
  double value_ = 0.0;
};

}  // namespace pelix3
