#pragma once
// What the window takes at start-up from its settings files and from where
// it runs: ImageDir and whether the snapshot button is shown. Combines the
// install layout (which files to read, where pictures go without a setting)
// with the files' contents.

#include <cstdint>
#include <optional>
#include <string>

#include "config/settings_files.h"

namespace pelix3 {

struct StartSettings {
  // IMAGE_PATH as a folder ending in "/", a leading "~" the home folder;
  // else DefaultImageDir.
  std::string imageDir;
  // ImageDir is the user's pictures folder, which need not exist yet: the
  // first snapshot that needs it creates it.
  bool imageDirIsPicturesFolder = false;
  std::optional<bool> snapshotButtonShown;  // SCREENSHOT; absent: the window's own default
  // The limits file to read: LIMITS when given, else the limits.ini found
  // beside the settings files (the user's before the system's); empty for
  // none, and then nothing is marked.
  std::string limitsFile;
  // The mission archive every log opened is added to: ARCHIVE when given,
  // else pelix3/mission.sqlite in the user's data folder ($XDG_DATA_HOME,
  // else ~/.local/share); empty (ARCHIVE=off or empty, or no such folder)
  // for none.
  std::string archiveFile;
  int64_t obtEpoch = kDefaultObtEpochSeconds;  // OBT_EPOCH, seconds since 1970-01-01T00:00:00Z
};

// Reads the settings files SettingsFilePaths names for programDir (the
// last setting read wins) and fills in ImageDir's default for that program:
// its folder, or picturesDir when it is installed or its folder cannot be
// written.
StartSettings LoadStartSettings(const std::string& programDir, const UserFolders& user,
                                const std::string& picturesDir);

}  // namespace pelix3
