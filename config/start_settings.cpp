#include "config/start_settings.h"

#include <filesystem>

#include "config/utc_time.h"
#include "files/ascii.h"
#include "files/folder_path.h"
#include "install_layout.h"

namespace pelix3 {
namespace {

// The limits.ini beside the last settings file that has one.
std::string DefaultLimitsFile(const std::vector<std::string>& settingsFiles) {
  for (auto path = settingsFiles.rbegin(); path != settingsFiles.rend(); ++path) {
    const std::string candidate =
        std::filesystem::path(*path).replace_filename(kLimitsFileName).string();
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

// IMAGE_PATH names a folder, with or without its final "/"; a leading "~"
// is the user's home folder. An empty one stays empty (the current folder).
std::string ImageFolder(const std::string& written, const std::string& home) {
  std::string folder = written;
  if (!home.empty() && !folder.empty() && folder[0] == '~' &&
      (folder.size() == 1 || folder[1] == '/'))
    folder = home + folder.substr(1);
  return folder.empty() ? folder : WithTrailingSlash(std::move(folder));
}

// pelix3/mission.sqlite in the user's data folder; a relative
// $XDG_DATA_HOME is invalid and ignored, as for the configuration folder.
std::string DefaultArchiveFile(const UserFolders& user) {
  std::string dataDir;
  if (!user.xdgDataHome.empty() && user.xdgDataHome.front() == '/')
    dataDir = user.xdgDataHome;
  else if (!user.home.empty())
    dataDir = PathInFolder(PathInFolder(user.home, ".local"), "share");
  if (dataDir.empty()) return {};
  return PathInFolder(PathInFolder(dataDir, "pelix3"), kArchiveFileName);
}

std::string ArchiveFile(const Configuration& configuration, const UserFolders& user) {
  if (!configuration.archiveFile) return DefaultArchiveFile(user);
  const std::string& file = *configuration.archiveFile;
  return AsciiUpper(file) == "OFF" ? std::string() : file;
}

}  // namespace

StartSettings LoadStartSettings(const std::string& programDir, const UserFolders& user,
                                const std::string& picturesDir) {
  const bool installed = IsInstalledProgram(programDir);
  const std::vector<std::string> settingsFiles = SettingsFilePaths(programDir, installed, user);
  const Configuration configuration = ReadConfigurationFiles(settingsFiles);
  StartSettings settings;
  settings.snapshotButtonShown = configuration.snapshotButtonShown;
  settings.limitsFile = configuration.limitsFile.value_or(DefaultLimitsFile(settingsFiles));
  settings.archiveFile = ArchiveFile(configuration, user);
  settings.obtEpoch = configuration.obtEpoch.value_or(kDefaultObtEpochSeconds);
  if (configuration.imageDir) {
    settings.imageDir = ImageFolder(*configuration.imageDir, user.home);
    return settings;
  }
  settings.imageDir = DefaultImageDir(programDir, installed, picturesDir);
  settings.imageDirIsPicturesFolder = settings.imageDir != WithTrailingSlash(programDir);
  return settings;
}

}  // namespace pelix3
