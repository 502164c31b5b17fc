#include "ui/font_fit.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace pelix3 {
namespace {

// The line edit's own margin left and right of its text.
constexpr int kLineEditMargin = 2;
// The smallest size and narrowest stretch at which digits read well: the
// window's fields are wide enough for every value at these. Only a text too
// wide even then goes further, down to the last resort.
constexpr double kReadablePoints = 7.0;
constexpr int kReadableStretch = 80;
constexpr double kSmallestPoints = 4.0;
constexpr int kNarrowestStretch = 50;
constexpr double kPointStep = 0.25;
constexpr int kStretchStep = 5;

// The line edit scrolls its text once the text, a pixel for the cursor and
// whatever its first and last glyphs reach beyond their advance no longer fit.
bool FitsIn(const QFontMetrics& metrics, const QString& text, int room) {
  const int overhang = text.isEmpty() ? 0
                                      : std::max(0, -metrics.leftBearing(text.front())) +
                                            std::max(0, -metrics.rightBearing(text.back()));
  return metrics.horizontalAdvance(text) + 1 + overhang <= room;
}

}  // namespace

QFont NarrowedToFit(QFont font, const std::function<bool(const QFontMetrics&)>& fits) {
  for (int stretch : {100, 94, 87, 81, 75}) {
    font.setStretch(stretch);
    if (fits(QFontMetrics(font))) break;
  }
  return font;
}

int TextRoom(const QLineEdit& field) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.rect = field.contentsRect();
  option.lineWidth = field.hasFrame()
                         ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (field.isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  const QRect contents =
      field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
  return contents.marginsRemoved(field.textMargins()).width() - 2 * kLineEditMargin;
}

namespace {

// Narrows font down to stretch, then makes it smaller down to points, until
// text fits.
void NarrowThenShrink(QFont& font, const QString& text, int room, int stretch, double points) {
  for (int now = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
       !FitsIn(QFontMetrics(font), text, room) && now > stretch;) {
    now = std::max(now - kStretchStep, stretch);
    font.setStretch(now);
  }
  while (!FitsIn(QFontMetrics(font), text, room) && font.pointSizeF() > points) {
    font.setPointSizeF(std::max(font.pointSizeF() - kPointStep, points));
  }
}

// Narrow glyphs of full height read better than small ones: the font is
// narrowed first, and only then made smaller; first within what reads well.
QFont FittingFont(const QFont& base, const QString& text, int room) {
  QFont font = base;
  NarrowThenShrink(font, text, room, kReadableStretch, kReadablePoints);
  NarrowThenShrink(font, text, room, kNarrowestStretch, kSmallestPoints);
  return font;
}

}  // namespace

void WholeTextFonts::Show(QLineEdit& field, const QString& text) {
  const QFont& base =
      field.parentWidget() != nullptr ? field.parentWidget()->font() : QApplication::font();
  const int room = TextRoom(field);
  const QFontMetrics metrics(base);
  QFont font = base;
  if (!FitsIn(metrics, text, room)) {
    const auto key = std::make_tuple(base.key(), metrics.horizontalAdvance(text), room);
    const auto kept = fitted_.find(key);
    if (kept != fitted_.end() && FitsIn(QFontMetrics(kept->second), text, room)) {
      font = kept->second;
    } else {
      font = FittingFont(base, text, room);
      fitted_.insert_or_assign(key, font);
    }
  }
  if (field.font() != font) field.setFont(font);
  field.setText(text);
}

}  // namespace pelix3
