#include "ui/font_fit.h"

namespace pelix3 {

QFont NarrowedToFit(QFont font, const std::function<bool(const QFontMetrics&)>& fits) {
  for (int stretch : {100, 94, 87, 81, 75}) {
    font.setStretch(stretch);
    if (fits(QFontMetrics(font))) break;
  }
  return font;
}

}  // namespace pelix3
