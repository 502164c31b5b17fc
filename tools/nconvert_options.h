#pragma once
// The command line of nconvert:
//   -out png [-transpcolor R G B] [-colors N] [-quiet] [-D] PATH
// in any order. Only PNG output is supported.

#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelix3 {

struct ConvertOptions {
  QString input;
  qsizetype inputArgument = -1;     // where input stands among the arguments
  std::optional<QRgb> transparent;  // opaque red, green, blue to make fully transparent
  int maxColours = 0;               // 2..256, or 0 to keep every colour
  bool quiet = false;
  bool deleteInput = false;
};

struct ParsedOptions {
  ConvertOptions options;
  QString error;  // empty when the command line was understood
};

// arguments without the program name.
ParsedOptions ParseConvertOptions(const QStringList& arguments);

}  // namespace pelix3
