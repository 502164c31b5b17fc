/*
 * Packs a file choice into one text and unpacks it: a single name becomes a full path, while
 * several become the directory followed by NUL-separated names, which the split turns back into
 * paths.
 */
#include "ui/dialog_selection.h"

namespace pelix3 {

QString DialogReturnText(const FileChoice& choice) {
  if (choice.names.size() == 1) {
    const QString& directory = choice.directory;
    return directory.endsWith(QLatin1Char('/'))
               ? directory + choice.names.front()
               : directory + QLatin1Char('/') + choice.names.front();
  }
  // With no names the text is just the directory; "/d" with names a and b gives "/d", NUL, "a",
  // NUL, "b".
  QString text = choice.directory;
  for (const QString& name : choice.names) text += QChar(0) + name;
  return text;
}

QStringList SplitDialogReturnText(const QString& text) {
  if (!text.contains(QChar(0))) return {text};
  // Piece 0 is the directory, so "/d", "a", "b" yields "/d/a" and "/d/b".
  const QStringList pieces = text.split(QChar(0));
  QStringList items;
  for (qsizetype i = 1; i < pieces.size(); ++i)
    items.append(pieces[0] + QLatin1Char('/') + pieces[i]);
  return items;
}

}  // namespace pelix3
