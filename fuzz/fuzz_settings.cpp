// The settings parser over arbitrary bytes. Besides not crashing, it must
// keep two promises whatever the file holds before: a key written again later
// wins, and lines that set nothing (comments, unknown keys, lines without
// "=", keys spoiled by a tab) change nothing.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/configuration.h"

namespace {

using namespace pelix3;

// Lines that must have no effect, each ended by a line feed alone.
constexpr std::string_view kInertLines =
    "HEXFILE=YES\n"
    "#IMAGE_PATH=/comment/\n"
    "  # SCREENSHOT=YES\n"
    "SCREENSHOT\n"
    "IMAGE_PATH\t=/tab/\n"
    "UNKNOWN_KEY=1\n"
    "\n";

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz_settings: %s\n", what);
  std::abort();
}

bool Same(const Configuration& a, const Configuration& b) {
  return a.imageDir == b.imageDir && a.snapshotButtonShown == b.snapshotButtonShown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const Configuration parsed = LoadConfiguration(text);

  if (parsed.imageDir) {
    const std::string& dir = *parsed.imageDir;
    Require(dir.find_first_of("\r\n") == std::string::npos, "a value runs over a line end");
    Require(dir.empty() || (dir.front() != ' ' && dir.back() != ' '), "value not trimmed");
  }

  // The text's own last line counts with or without a line end.
  Require(Same(LoadConfiguration(text + "\n"), parsed), "a final line end changed the result");
  Require(Same(LoadConfiguration(text + "\r\n"), parsed), "a final CR LF changed the result");

  // Inert lines before or after change nothing.
  Require(Same(LoadConfiguration(std::string(kInertLines) + text), parsed),
          "inert lines before the text had an effect");
  Require(Same(LoadConfiguration(text + "\n" + std::string(kInertLines)), parsed),
          "inert lines after the text had an effect");

  // A key written again later wins, and leaves the other setting alone.
  const Configuration shown = LoadConfiguration(text + "\nscreenshot = yes\n");
  Require(shown.snapshotButtonShown == true && shown.imageDir == parsed.imageDir,
          "a later SCREENSHOT=YES did not win");
  const Configuration hidden = LoadConfiguration(text + "\r\nSCREENSHOT=YES #on\r\n");
  Require(hidden.snapshotButtonShown == false && hidden.imageDir == parsed.imageDir,
          "a later SCREENSHOT with another value did not win");
  const Configuration moved = LoadConfiguration(text + "\rImage_Path = /9/ \r");
  Require(moved.imageDir == std::string("/9/") &&
              moved.snapshotButtonShown == parsed.snapshotButtonShown,
          "a later IMAGE_PATH did not win");
  return 0;
}
