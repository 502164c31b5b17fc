#pragma once
// The optional settings file "conf.ini" (beside the program, or for an
// installed program the files settings_files.h names): lines of
// KEY=value, "#" comments. IMAGE_PATH is the directory prefix of window
// snapshots, SCREENSHOT whether the snapshot button is shown, LIMITS the
// limits file, and OBT_EPOCH the UTC moment the on-board clock counts its
// seconds from. Read once at start-up; nothing writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelix3 {

inline constexpr std::string_view kConfigurationFileName = "conf.ini";
// The limits file found beside it when LIMITS does not name another.
inline constexpr std::string_view kLimitsFileName = "limits.ini";
// The mission archive's file in the user's data folder unless ARCHIVE names another.
inline constexpr std::string_view kArchiveFileName = "mission.sqlite";

// kDefaultObtEpoch (config/utc_time.h) in seconds since
// 1970-01-01T00:00:00Z: the on-board clock's zero when no OBT_EPOCH is set.
inline constexpr int64_t kDefaultObtEpochSeconds = 946684800;

// What a settings file asks for; an absent member leaves the start-up value.
struct Configuration {
  std::optional<std::string> imageDir;      // IMAGE_PATH, in its own case
  std::optional<bool> snapshotButtonShown;  // SCREENSHOT: "YES" in any case shows
  // LIMITS, the limits file, as written; empty: no limits file at all.
  std::optional<std::string> limitsFile;
  // ARCHIVE, the mission archive file, as written; "off" in any case: none.
  std::optional<std::string> archiveFile;
  // OBT_EPOCH in seconds since 1970-01-01T00:00:00Z, written as
  // ParseUtcTime (config/utc_time.h) reads it, in either case; a value that
  // reads as no moment is ignored.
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
