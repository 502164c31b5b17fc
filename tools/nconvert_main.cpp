// nconvert: turns a picture into a PNG beside it, with one colour made
// transparent and the colours reduced to a palette. The window snapshot
// starts it on the BMP it has just saved, without waiting:
//   nconvert -out png -transpcolor 240 240 240 -colors 256 -quiet -D PATH
// The input is deleted (-D) only once the PNG is completely written; any
// failure leaves the input as it was and exits non-zero.

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>

#include "export/export_paths.h"
#include "export/file_writer.h"
#include "nconvert_options.h"
#include "nconvert_palette.h"

namespace pelix3 {
namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Fail(const QString& message, int exitCode) {
  std::fprintf(stderr, "nconvert: %s\n", qPrintable(message));
  return exitCode;
}

int Convert(const ConvertOptions& options) {
  // The content decides the format: the snapshot's BMP may carry another
  // extension.
  QImageReader reader(options.input);
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  if (picture.isNull())
    return Fail("cannot read " + options.input + ": " + reader.errorString(), kExitFailure);

  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(ReduceColours(picture, options.maxColours, options.transparent)))
    return Fail("cannot encode " + options.input + ": " + writer.errorString(), kExitFailure);

  const QString output =
      QFile::decodeName(ConvertedImagePath(QFile::encodeName(options.input).toStdString()).c_str());
  // An input already named *.png is replaced by its conversion: it must not
  // be deleted afterwards.
  const bool replacesInput =
      QFileInfo(output).canonicalFilePath() == QFileInfo(options.input).canonicalFilePath();
  const std::string failure = WriteFileReplacing(QFile::encodeName(output).toStdString(),
                                                 {png.constData(), size_t(png.size())});
  if (!failure.empty())
    return Fail("cannot write " + output + ": " + QString::fromLocal8Bit(failure), kExitFailure);

  if (options.deleteInput && !replacesInput && !QFile::remove(options.input))
    return Fail(output + " written, but " + options.input + " could not be deleted", kExitFailure);
  if (!options.quiet) std::printf("%s -> %s\n", qPrintable(options.input), qPrintable(output));
  return 0;
}

}  // namespace
}  // namespace pelix3

int main(int argc, char* argv[]) {
  // No windowing needed: pictures are read and written in memory.
  const QCoreApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  const pelix3::ParsedOptions parsed = pelix3::ParseConvertOptions(arguments);
  if (!parsed.error.isEmpty()) {
    return pelix3::Fail(parsed.error +
                            "\nusage: nconvert -out png [-transpcolor R G B] [-colors N] [-quiet] "
                            "[-D] PATH",
                        pelix3::kExitUsage);
  }
  return pelix3::Convert(parsed.options);
}
