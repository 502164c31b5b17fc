/*
 * Derives export and picture paths from the current log's path by string work alone. It splits at
 * the last '/' and treats a file name's leading dots as part of the name. Export and chart names
 * end at the first later dot. kSnapshotPrefix is stripped from the log's name and put back once in
 * front of snapshot images.
 */
#include "export/export_paths.h"

namespace pelix3 {
namespace {

// Only '/' counts as a separator: "logs/pass.txt" gives 5.
size_t FileNameStart(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// Where the name proper starts: after the file-name part's leading dots.
size_t NameStart(std::string_view path) {
  const size_t start = FileNameStart(path);
  // ".hidden.log" gives 1, so ExportPath(".hidden.log", ".csv") is ".hidden.csv". A name of dots
  // alone gives path.size().
  const size_t first = path.find_first_not_of('.', start);
  return first == std::string_view::npos ? path.size() : first;
}

// Every occurrence of from replaced by to, left to right in one pass.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  size_t pos = 0;
  // Matching resumes after each replacement, so ReplaceAll("aaa", "aa", "b") gives "ba".
  for (size_t hit = text.find(from); hit != std::string_view::npos; hit = text.find(from, pos)) {
    result.append(text.substr(pos, hit - pos)).append(to);
    pos = hit + from.size();
  }
  result.append(text.substr(pos));
  return result;
}

}  // namespace

std::string ExportPath(std::string_view currentFile, std::string_view extension) {
  if (currentFile.empty()) return {};
  // "pass.raw.txt" gives "pass.csv". Without such a dot, npos makes substr keep everything and the
  // extension is only appended.
  const size_t dot = currentFile.find('.', NameStart(currentFile));
  return std::string(currentFile.substr(0, dot)).append(extension);
}

std::string ShortenCurrentFile(std::string_view currentFile) {
  const size_t start = FileNameStart(currentFile);
  return std::string(currentFile.substr(0, start))
      .append(ReplaceAll(currentFile.substr(start), kSnapshotPrefix, ""));
}

std::string SnapshotImagePath(std::string_view imageDir, std::string_view shortenedCurrentFile) {
  const std::string name =
      std::string(kSnapshotPrefix)
          .append(shortenedCurrentFile.substr(FileNameStart(shortenedCurrentFile)));
  // "kss" is replaced anywhere in the name, not only in its extension.
  return std::string(imageDir).append(ReplaceAll(name, "kss", "bmp"));
}

std::string ChartPicturePath(std::string_view imageDir, std::string_view currentFile,
                             std::string_view caption, std::string_view extension) {
  const std::string log = ShortenCurrentFile(currentFile);
  const size_t start = FileNameStart(log);
  const size_t dot = log.find('.', NameStart(log));
  std::string name = log.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
  // With an empty log name the picture is named after the caption alone, without the " - ".
  if (!name.empty()) name.append(" - ");
  name.append(caption);
  for (char& c : name) {
    // '/' is among these, so a caption cannot reach into other folders.
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return std::string(imageDir).append(name).append(extension);
}

std::string ConvertedImagePath(std::string_view imagePath) {
  const size_t dot = imagePath.rfind('.');
  // A dot before the name proper does not count, so ".profile" gives ".profile.png" and "a.b/c"
  // gives "a.b/c.png".
  const bool hasExtension = dot != std::string_view::npos && dot >= NameStart(imagePath);
  return std::string(imagePath.substr(0, hasExtension ? dot : imagePath.size())).append(".png");
}

}  // namespace pelix3
