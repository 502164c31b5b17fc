#pragma once
// The window is laid out in fixed sizes; where the platform's font is wider
// than the one it was designed with, texts are narrowed until they fit.

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <functional>
#include <map>
#include <tuple>

class QLineEdit;

namespace pelix3 {

// font, or a narrower stretch of it (down to condensed) at which fits holds;
// the narrowest tried when none does.
QFont NarrowedToFit(QFont font, const std::function<bool(const QFontMetrics&)>& fits);

// The width in which a line edit shows its text: inside its frame and text
// margins, less the margin the line edit keeps on either side.
int TextRoom(const QLineEdit& field);

// Writes texts into line edits whole: in the font the field's parent gives
// it when the text fits, else in that font narrowed (down to 80% of its
// width) and, if still needed, made smaller (down to 7 points); a text
// that fits at neither goes on down to half the width and 4 points. The fonts
// made are kept, so that a text as wide as one seen before does not look
// fonts up again.
class WholeTextFonts {
 public:
  void Show(QLineEdit& field, const QString& text);

 private:
  // By the parent's font, the text's width in it and the room.
  std::map<std::tuple<QString, int, int>, QFont> fitted_;
};

}  // namespace pelix3
