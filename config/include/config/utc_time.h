#pragma once
// On-board time to UTC: OBT.time counts seconds from an epoch given as UTC
// in ISO 8601 ("2000-01-01T00:00:00Z"); times are shown in the same form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelix3 {

// The epoch OBT.time counts from unless the settings name another.
inline constexpr std::string_view kDefaultObtEpoch = "2000-01-01T00:00:00Z";

// Seconds since 1970-01-01T00:00:00Z of "YYYY-MM-DDThh:mm:ssZ" (also with
// "+00:00" for "Z"); nullopt for any other text or an impossible date.
std::optional<int64_t> ParseUtcTime(std::string_view text);

// "YYYY-MM-DDThh:mm:ssZ" for seconds since 1970-01-01T00:00:00Z (years
// 0000 to 9999; other years are written with as many digits as they need).
std::string FormatUtcTime(int64_t unixSeconds);

// The UTC text of an OBT.time value for an epoch in Unix seconds.
inline std::string ObtToUtc(int64_t obtSeconds, int64_t epochUnixSeconds) {
  return FormatUtcTime(epochUnixSeconds + obtSeconds);
}

}  // namespace pelix3
