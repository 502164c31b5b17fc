#include "config/configuration.h"

#include "config/utc_time.h"
#include "files/ascii.h"
#include "files/folder_path.h"
#include "files/read_whole_file.h"
#include "files/text_lines.h"

namespace pelix3 {
namespace {

// Only the space character is trimmed: a tab beside the "=" stays part of the
// key and keeps it from matching, as in the files operators already have.
std::string_view TrimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void ApplyLine(std::string_view line, Configuration& configuration) {
  if (line.empty() || line.front() == '#') return;
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  const std::string key = AsciiUpper(TrimSpaces(line.substr(0, equals)));
  const std::string_view value = TrimSpaces(line.substr(equals + 1));
  // Keys match in any case. The IMAGE_PATH value keeps its own case: a
  // directory written in capitals does not exist on a case-sensitive disk.
  if (key == "IMAGE_PATH") {
    configuration.imageDir = std::string(value);
  } else if (key == "SCREENSHOT") {
    configuration.snapshotButtonShown = AsciiUpper(value) == "YES";
  } else if (key == "LIMITS") {
    configuration.limitsFile = std::string(value);
  } else if (key == "OBT_EPOCH") {
    if (const std::optional<int64_t> epoch = ParseUtcTime(value)) configuration.obtEpoch = epoch;
  }
  // "HEXFILE" is a known key that nothing depends on; others are ignored.
}

}  // namespace

Configuration LoadConfiguration(std::string_view text) {
  Configuration configuration;
  ForEachTextLine(text,
                  [&configuration](std::string_view line) { ApplyLine(line, configuration); });
  return configuration;
}

Configuration ReadConfigurationAt(const std::string& filePath) {
  return LoadConfiguration(ReadWholeFile(filePath).text);
}

Configuration ReadConfigurationFile(const std::string& directory) {
  return ReadConfigurationAt(PathInFolder(directory, kConfigurationFileName));
}

}  // namespace pelix3
