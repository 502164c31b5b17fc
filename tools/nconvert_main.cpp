// nconvert: turns a picture into a PNG beside it, with one colour made
// transparent and the colours reduced to a palette. The window snapshot
// starts it on the BMP it has just saved, without waiting:
//   nconvert -out png -transpcolor 240 240 240 -colors 256 -quiet -D PATH
// The input is deleted (-D) only once the PNG is completely written; any
// failure leaves the input as it was and exits non-zero.

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <cstdio>
#include <filesystem>
#include <string>

#include "export/export_paths.h"
#include "export/file_writer.h"
#include "files/read_whole_file.h"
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

// input is the path as the file system spells it: a name that is not UTF-8
// is read, written beside and deleted as it stands.
int Convert(const ConvertOptions& options, const std::string& input) {
  const QString shownInput = QFile::decodeName(QByteArray::fromStdString(input));
  const ReadOutcome read = ReadWholeFile(input);
  if (!read.error.empty())
    return Fail("cannot read " + shownInput + ": " + QString::fromStdString(read.error),
                kExitFailure);
  // The content decides the format: the snapshot's BMP may carry another
  // extension.
  QByteArray bytes = QByteArray::fromStdString(read.text);
  QBuffer source(&bytes);
  source.open(QIODevice::ReadOnly);
  QImageReader reader(&source);
  reader.setDecideFormatFromContent(true);
  const QImage picture = reader.read();
  if (picture.isNull())
    return Fail("cannot read " + shownInput + ": " + reader.errorString(), kExitFailure);

  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(ReduceColours(picture, options.maxColours, options.transparent)))
    return Fail("cannot encode " + shownInput + ": " + writer.errorString(), kExitFailure);

  const std::string output = ConvertedImagePath(input);
  const QString shownOutput = QFile::decodeName(QByteArray::fromStdString(output));
  // An input already named *.png is replaced by its conversion: it must not
  // be deleted afterwards.
  std::error_code same;
  const bool replacesInput = std::filesystem::equivalent(output, input, same);
  const std::string failure = WriteFileReplacing(output, {png.constData(), size_t(png.size())});
  if (!failure.empty())
    return Fail("cannot write " + shownOutput + ": " + QString::fromLocal8Bit(failure),
                kExitFailure);

  if (options.deleteInput && !replacesInput && std::remove(input.c_str()) != 0)
    return Fail(shownOutput + " written, but " + shownInput + " could not be deleted",
                kExitFailure);
  if (!options.quiet) std::printf("%s -> %s\n", input.c_str(), output.c_str());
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
  // The path's own bytes: the decoded arguments would spell a name that is
  // not UTF-8 otherwise.
  return pelix3::Convert(parsed.options, argv[1 + parsed.options.inputArgument]);
}
