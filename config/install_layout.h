#pragma once
// Where the program finds its own files. It either runs from its own folder
// (the build folder, or a copy unpacked anywhere) and keeps everything beside
// itself, or it is installed: programs in bin/, helper programs in
// libexec/pelix3/, system settings in /etc/pelix3/, the user's under
// $XDG_CONFIG_HOME. An installed program is recognised by the helper folder
// that only an install creates next to the programs' folder.

#include <string>

namespace pelix3 {

// The installed helper folder as seen from programDir
// (programDir/../libexec/pelix3, normalised); it need not exist.
std::string InstalledHelperDir(const std::string& programDir);

// Whether programDir belongs to an installed program: its helper folder
// exists. A build folder has none, so it keeps reading the conf.ini beside
// the program.
bool IsInstalledProgram(const std::string& programDir);

// ImageDir before the settings are read, ending in "/": the program's folder,
// where a program run from its own folder keeps its files; for an installed
// program, or one whose folder this user cannot write, picturesDir (the
// user's pictures folder, which the caller knows), so that a snapshot works
// without any settings. An empty picturesDir keeps the program's folder.
std::string DefaultImageDir(const std::string& programDir, bool installed,
                            const std::string& picturesDir);

}  // namespace pelix3
