#include "config/settings_files.h"

#include <cstdlib>

namespace pelix3 {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Joined(std::string dir, std::string_view name) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir.append(name);
}

// A relative $XDG_CONFIG_HOME is invalid and is ignored, as the desktop's
// base directory rules ask.
std::string UserConfigDir(const UserFolders& user) {
  if (!user.xdgConfigHome.empty() && user.xdgConfigHome.front() == '/') return user.xdgConfigHome;
  if (!user.home.empty()) return Joined(user.home, ".config");
  return {};
}

}  // namespace

UserFolders UserFoldersFromEnvironment() {
  return {Variable("XDG_CONFIG_HOME"), Variable("HOME")};
}

std::vector<std::string> SettingsFilePaths(const std::string& programDir, bool installed,
                                           const UserFolders& user) {
  if (!installed) return {Joined(programDir, ConfigurationFileName)};
  std::vector<std::string> paths{std::string(SystemSettingsFile)};
  const std::string configDir = UserConfigDir(user);
  if (!configDir.empty())
    paths.push_back(Joined(Joined(configDir, "pelix3"), ConfigurationFileName));
  return paths;
}

Configuration ReadConfigurationFiles(const std::vector<std::string>& filePaths) {
  Configuration merged;
  for (const std::string& path : filePaths) {
    const Configuration file = ReadConfigurationAt(path);
    if (file.imageDir) merged.imageDir = file.imageDir;
    if (file.snapshotButtonShown) merged.snapshotButtonShown = file.snapshotButtonShown;
  }
  return merged;
}

}  // namespace pelix3
