#include "config/start_settings.h"

#include "files/folder_path.h"
#include "install_layout.h"

namespace pelix3 {

StartSettings LoadStartSettings(const std::string& programDir, const UserFolders& user,
                                const std::string& picturesDir) {
  const bool installed = IsInstalledProgram(programDir);
  const Configuration configuration =
      ReadConfigurationFiles(SettingsFilePaths(programDir, installed, user));
  StartSettings settings;
  settings.snapshotButtonShown = configuration.snapshotButtonShown;
  if (configuration.imageDir) {
    settings.imageDir = *configuration.imageDir;
    return settings;
  }
  settings.imageDir = DefaultImageDir(programDir, installed, picturesDir);
  settings.imageDirIsPicturesFolder = settings.imageDir != WithTrailingSlash(programDir);
  return settings;
}

}  // namespace pelix3
