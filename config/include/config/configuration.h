#pragma once
// The optional settings file "conf.ini" (beside the program, or for an
// installed program the files settings_files.h names): lines of
// KEY=value, "#" comments. Two settings matter: IMAGE_PATH, the directory
// prefix of window snapshots, and SCREENSHOT, whether the snapshot button is
// shown. Read once at start-up; nothing writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelix3 {

inline constexpr std::string_view kConfigurationFileName = "conf.ini";
// The limits file found beside it when LIMITS does not name another.
inline constexpr std::string_view kLimitsFileName = "limits.ini";

// What a settings file asks for; an absent member leaves the start-up value.
struct Configuration {
  std::optional<std::string> imageDir;      // IMAGE_PATH, in its own case
  std::optional<bool> snapshotButtonShown;  // SCREENSHOT: "YES" in any case shows
  // LIMITS, the limits file, as written; empty: no limits file at all.
  std::optional<std::string> limitsFile;
  // OBT_EPOCH: the UTC time OBT.time counts from, in Unix seconds; a value
  // that is no UTC time is ignored.
  std::optional<int64_t> obtEpoch;
};

// Parses the file's bytes. Lines end at CR, CR LF or LF; of repeated keys the
// last wins. Never fails: lines that mean nothing are ignored.
Configuration LoadConfiguration(std::string_view text);

// Reads the settings file at filePath when it is a regular file (a folder,
// FIFO or device of that name is not opened in a way that could block) and
// parses it. A missing or unreadable file gives the empty Configuration.
Configuration ReadConfigurationAt(const std::string& filePath);

// ReadConfigurationAt(directory + "/conf.ini").
Configuration ReadConfigurationFile(const std::string& directory);

}  // namespace pelix3
