#pragma once
// The open dialog's selection as one returned text, in the form the Open
// command splits and measures against its capacity: the full path of a single file, or the
// directory and then each chosen name, separated by NUL characters.

#include <QString>
#include <QStringList>

#include "ui/operator_dialogs.h"

namespace pelix3 {

// The room the dialog has for its returned text; a longer selection is refused.
inline constexpr qsizetype kDialogTextCapacity = 2048;

QString DialogReturnText(const FileChoice& choice);

// The list of full paths to decode: the text itself when it holds no NUL;
// otherwise directory + "/" + name for each name, the separator added whatever
// the directory ends with.
QStringList SplitDialogReturnText(const QString& text);

}  // namespace pelix3
