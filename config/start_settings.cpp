/*
 * Turns the program's folder, the user's folders and a pictures folder into start-up settings. It
 * decides whether the program is installed, reads the settings files that implies and fills in
 * defaults for what they leave unset.
 */
#include "config/start_settings.h"

#include <filesystem>

#include "files/folder_path.h"
#include "install_layout.h"

namespace pelix3 {
namespace {

// The limits.ini beside the last settings file that has one.
std::string DefaultLimitsFile(const std::vector<std::string>& settingsFiles) {
  // Walks backwards so the file read last, the user's when installed, is checked first; the first
  // limits.ini found ends the search.
  for (auto path = settingsFiles.rbegin(); path != settingsFiles.rend(); ++path) {
    const std::string candidate =
        std::filesystem::path(*path).replace_filename(kLimitsFileName).string();
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

}  // namespace

StartSettings LoadStartSettings(const std::string& programDir, const UserFolders& user,
                                const std::string& picturesDir) {
  const bool installed = IsInstalledProgram(programDir);
  const std::vector<std::string> settingsFiles = SettingsFilePaths(programDir, installed, user);
  const Configuration configuration = ReadConfigurationFiles(settingsFiles);
  StartSettings settings;
  settings.snapshotButtonShown = configuration.snapshotButtonShown;
  settings.obtEpoch = configuration.obtEpoch;
  settings.limitsFile = configuration.limitsFile.value_or(DefaultLimitsFile(settingsFiles));
  if (configuration.imageDir) {
    settings.imageDir = *configuration.imageDir;
    return settings;
  }
  settings.imageDir = DefaultImageDir(programDir, installed, picturesDir);
  // DefaultImageDir returns something other than the program's folder with its slash only when it
  // chose picturesDir, so this comparison tells which one it took.
  settings.imageDirIsPicturesFolder = settings.imageDir != WithTrailingSlash(programDir);
  return settings;
}

}  // namespace pelix3
