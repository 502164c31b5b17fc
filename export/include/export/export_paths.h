#pragma once
// The names of the exported files, all derived from CurrentFile (the log
// decoded last). Paths are '/'-separated. Only the file-name part (the text
// after the last '/') is searched or changed, so a folder whose name holds a
// dot, "pelix3_" or "kss" never steers where a file lands.

#include <string>
#include <string_view>

namespace pelix3 {

// The prefix that marks a window snapshot's picture.
inline constexpr std::string_view kSnapshotPrefix = "pelix3_";

// CurrentFile up to the first "." of its file-name part, followed by
// extension (".csv", ".tlm"); a name without "." gets extension appended, so
// each log keeps an export of its own. Leading dots mark a hidden name and
// are part of it. Empty for an empty currentFile (nothing decoded yet).
std::string ExportPath(std::string_view currentFile, std::string_view extension);

// CurrentFile with every "pelix3_" removed from its file-name part: the log's
// own name, so that a snapshot of a snapshot-named log is not prefixed twice.
std::string ShortenCurrentFile(std::string_view currentFile);

// Where the snapshot's picture goes: imageDir as a plain prefix, then
// "pelix3_" and the file-name part of the shortened CurrentFile, with every
// "kss" in that name turned into "bmp".
std::string SnapshotImagePath(std::string_view imageDir, std::string_view shortenedCurrentFile);

// Where a picture of the chart goes by default: imageDir as a plain prefix,
// then the log's name up to its first "." (without any "pelix3_", so that it
// never takes a snapshot's name), " - ", the channel's caption and
// extension (".png"). Characters a file name cannot hold on any desktop
// (/ \ : * ? " < > |) become "_". Without a log: the caption alone.
std::string ChartPicturePath(std::string_view imageDir, std::string_view currentFile,
                             std::string_view caption, std::string_view extension);

// The PNG the converter writes for a picture: beside it, under its name with
// the extension (after the last "." of the file-name part) replaced by "png".
std::string ConvertedImagePath(std::string_view imagePath);

}  // namespace pelix3
