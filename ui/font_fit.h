#pragma once
// The window is laid out in fixed sizes; where the platform's font is wider
// than the one it was designed with, texts are narrowed until they fit.

#include <QFont>
#include <QFontMetrics>
#include <functional>

namespace pelix3 {

// font, or a narrower stretch of it (down to condensed) at which fits holds;
// the narrowest tried when none does.
QFont NarrowedToFit(QFont font, const std::function<bool(const QFontMetrics&)>& fits);

}  // namespace pelix3
