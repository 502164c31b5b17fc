/*
 * Parses nconvert's arguments in one pass from left to right. Each option consumes its values by
 * moving the index forward. The first error ends parsing, and the result carries that error
 * together with the options read so far. The input's index among the arguments is kept, so the
 * caller can reread the raw bytes of that argument.
 */
#include "nconvert_options.h"

namespace pelix3 {
namespace {

// The whole number at arguments[at] if it lies in first..last.
std::optional<int> NumberAt(const QStringList& arguments, qsizetype at, int first, int last) {
  // A value missing because the option comes last counts the same as one out of range.
  if (at >= arguments.size()) return std::nullopt;
  bool ok = false;
  // toInt fails on text such as "12a" or an empty string, which leaves ok false.
  const int number = arguments[at].toInt(&ok);
  if (!ok || number < first || number > last) return std::nullopt;
  return number;
}

}  // namespace

ParsedOptions ParseConvertOptions(const QStringList& arguments) {
  ParsedOptions parsed;
  ConvertOptions& options = parsed.options;
  bool hasOutputFormat = false;
  // Returns a copy of parsed with the error set; options parsed before the error remain in it.
  const auto fail = [&parsed](const QString& error) {
    parsed.error = error;
    return parsed;
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == "-out") {
      // Compared without case, so "PNG" is accepted too.
      if (i + 1 >= arguments.size() || arguments[i + 1].compare("png", Qt::CaseInsensitive) != 0)
        return fail("-out supports only png");
      hasOutputFormat = true;
      // Skips the format value just checked.
      i += 1;
    } else if (argument == "-transpcolor") {
      const auto red = NumberAt(arguments, i + 1, 0, 255);
      const auto green = NumberAt(arguments, i + 2, 0, 255);
      const auto blue = NumberAt(arguments, i + 3, 0, 255);
      if (!red || !green || !blue) return fail("-transpcolor needs red, green and blue, 0 to 255");
      options.transparent = qRgb(*red, *green, *blue);
      // Skips the three numbers, all of which were checked before any was used.
      i += 3;
    } else if (argument == "-colors") {
      // Two at least: the transparent colour keeps an entry of its own.
      const auto colours = NumberAt(arguments, i + 1, 2, 256);
      if (!colours) return fail("-colors needs a number from 2 to 256");
      options.maxColours = *colours;
      i += 1;
    } else if (argument == "-quiet") {
      options.quiet = true;
    } else if (argument == "-D") {
      options.deleteInput = true;
    } else if (argument.startsWith('-')) {
      return fail("unknown option " + argument);
    } else if (!options.input.isEmpty()) {
      return fail("more than one input file: " + options.input + ", " + argument);
    } else {
      options.input = argument;
      options.inputArgument = i;
    }
  }
  // Checked after the loop, so -out png and an input are required wherever they stand on the line.
  if (!hasOutputFormat) return fail("-out png is required");
  if (options.input.isEmpty()) return fail("no input file");
  return parsed;
}

}  // namespace pelix3
