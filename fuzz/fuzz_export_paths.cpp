// The export file names over arbitrary path texts. Whatever the log's path
// holds (dots in folder names, "pelix3_", "kss", trailing slashes, "..",
// control bytes), a CSV or TLM path lies in the log's own folder, the
// snapshot's picture in ImageDir and its PNG beside the picture.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "export/export_paths.h"

namespace {

using namespace pelix3;

void Require(bool condition, const char* what, std::string_view input) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_export_paths: %s for \"%.*s\"\n", what, static_cast<int>(input.size()),
               input.data());
  std::abort();
}

// The folder part: everything up to and including the last '/'.
std::string_view Folder(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

// A name that stays in its folder: not empty, no '/', not "." or "..".
bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void CheckExportPath(std::string_view currentFile, std::string_view extension) {
  const std::string path = ExportPath(currentFile, extension);
  if (currentFile.empty()) {
    Require(path.empty(), "a path without a log", currentFile);
    return;
  }
  Require(Folder(path) == Folder(currentFile), "export outside the log's folder", currentFile);
  Require(IsPlainName(std::string_view(path).substr(Folder(path).size())),
          "export name leaves its folder", currentFile);
  Require(EndsWith(path, extension), "export without its extension", currentFile);
}

void CheckSnapshotPaths(std::string_view imageDir, std::string_view currentFile) {
  const std::string shortened = ShortenCurrentFile(currentFile);
  Require(Folder(shortened) == Folder(currentFile), "shortening changed the folder", currentFile);

  const std::string image = SnapshotImagePath(imageDir, shortened);
  // ImageDir is a plain prefix: the picture's name is what follows it.
  Require(std::string_view(image).substr(0, imageDir.size()) == imageDir,
          "picture outside ImageDir", currentFile);
  const std::string_view name = std::string_view(image).substr(imageDir.size());
  Require(IsPlainName(name), "picture name leaves ImageDir", currentFile);
  Require(name.substr(0, kSnapshotPrefix.size()) == kSnapshotPrefix, "picture without its prefix",
          currentFile);

  const std::string png = ConvertedImagePath(image);
  Require(Folder(png) == Folder(image), "PNG not beside its picture", currentFile);
  Require(IsPlainName(std::string_view(png).substr(Folder(png).size())),
          "PNG name leaves its folder", currentFile);
  Require(EndsWith(png, ".png"), "PNG without its extension", currentFile);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider provider(data, size);
  const std::string imageDir = provider.ConsumeRandomLengthString(256);
  const std::string currentFile = provider.ConsumeRemainingBytesAsString();
  CheckExportPath(currentFile, ".csv");
  CheckExportPath(currentFile, ".tlm");
  CheckSnapshotPaths(imageDir, currentFile);
  return 0;
}
