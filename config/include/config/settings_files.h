#pragma once
// Which settings files the window reads, in order. A program run from its
// own folder reads the conf.ini beside it, where it keeps all its files. An
// installed program reads the system's file, then the user's; every file
// holds the same keys and each setting read later replaces the one read
// before.

#include <string>
#include <string_view>
#include <vector>

#include "config/configuration.h"

namespace pelix3 {

inline constexpr std::string_view kSystemSettingsFile = "/etc/pelix3/conf.ini";

// The environment that names the user's configuration folder; empty when a
// variable is not set.
struct UserFolders {
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME
  std::string home;           // $HOME
  std::string xdgDataHome;    // $XDG_DATA_HOME
};

// UserFolders of this process.
UserFolders UserFoldersFromEnvironment();

// The files to read, first to last. Not installed: programDir/conf.ini.
// Installed: /etc/pelix3/conf.ini, then <config>/pelix3/conf.ini with
// <config> $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config;
// without either only the system's file.
std::vector<std::string> SettingsFilePaths(const std::string& programDir, bool installed,
                                           const UserFolders& user);

// Reads each existing file in order as ReadConfigurationFile does; a setting
// a later file holds replaces the earlier one. Missing or unreadable files
// add nothing. A relative LIMITS or ARCHIVE path is taken from the folder of
// the file that names it.
Configuration ReadConfigurationFiles(const std::vector<std::string>& filePaths);

}  // namespace pelix3
