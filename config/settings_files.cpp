/*
 * Decides which settings files the window reads and merges them. The process environment gives the
 * user's folders, SettingsFilePaths turns them into an ordered list, and ReadConfigurationFiles
 * reads each file in turn, so every member a later file sets replaces the earlier value. A
 * relative limits path is resolved against the folder of the file that names it before it is
 * merged.
 */
#include "config/settings_files.h"

#include <cstdlib>
#include <filesystem>

#include "files/ascii.h"
#include "files/folder_path.h"

namespace pelix3 {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and one set to the empty string both give an empty string, so callers cannot
  // tell them apart.
  return value ? value : "";
}

// A relative $XDG_CONFIG_HOME is invalid and is ignored, as the desktop's
// base directory rules ask.
std::string UserConfigDir(const UserFolders& user) {
  if (!user.xdgConfigHome.empty() && user.xdgConfigHome.front() == '/') return user.xdgConfigHome;
  if (!user.home.empty()) return PathInFolder(user.home, ".config");
  return {};
}

// A relative path is taken from the folder of the settings file that names it.
std::string FromSettingsFolder(const std::string& settingsFile, const std::string& path) {
  const bool relative = !path.empty() && path.front() != '/';
  // replace_filename swaps the settings file's own name for the path: "/etc/pelix3/conf.ini" with
  // "limits.ini" gives "/etc/pelix3/limits.ini". An absolute or empty path is returned unchanged.
  return relative ? std::filesystem::path(settingsFile).replace_filename(path).string() : path;
}

}  // namespace

UserFolders UserFoldersFromEnvironment() {
  return {Variable("XDG_CONFIG_HOME"), Variable("HOME"), Variable("XDG_DATA_HOME")};
}

std::vector<std::string> SettingsFilePaths(const std::string& programDir, bool installed,
                                           const UserFolders& user) {
  if (!installed) return {PathInFolder(programDir, kConfigurationFileName)};
  std::vector<std::string> paths{std::string(kSystemSettingsFile)};
  const std::string configDir = UserConfigDir(user);
  if (!configDir.empty())
    paths.push_back(PathInFolder(PathInFolder(configDir, "pelix3"), kConfigurationFileName));
  return paths;
}

Configuration ReadConfigurationFiles(const std::vector<std::string>& filePaths) {
  Configuration merged;
  for (const std::string& path : filePaths) {
    const Configuration file = ReadConfigurationAt(path);
    if (file.imageDir) merged.imageDir = file.imageDir;
    if (file.snapshotButtonShown) merged.snapshotButtonShown = file.snapshotButtonShown;
    if (file.obtEpoch) merged.obtEpoch = file.obtEpoch;
    // An empty LIMITS stays empty after resolving, so a later file can still turn limits off even
    // after an earlier file named one.
    if (file.limitsFile) merged.limitsFile = FromSettingsFolder(path, *file.limitsFile);
    if (file.archiveFile) {
      const bool off = AsciiUpper(*file.archiveFile) == "OFF";
      merged.archiveFile = off ? *file.archiveFile : FromSettingsFolder(path, *file.archiveFile);
    }
  }
  return merged;
}

}  // namespace pelix3
