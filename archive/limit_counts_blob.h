#pragma once
// What the archive keeps of a pass under a limits file: the hash that tells
// the limits apart, and the pass's per-channel tallies in one blob.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "limits/limit_tallies.h"
#include "limits/limits_file.h"

namespace pelix3 {

// A hash of what the limits file means for the counts: every limited
// channel's bounds and "after", not the file's bytes, so that comments,
// spacing, bad lines, "1" for "1.0" or a caption for its channel number
// give the same hash.
uint64_t LimitsHash(const LimitsFile& limits);

// The tallies that reached a level, one entry each; an empty blob when none did.
std::string EncodeLimitTallies(const LimitTallies& tallies);

// The tallies back; nullopt for a blob that is not a whole list of entries.
std::optional<LimitTallies> DecodeLimitTallies(std::string_view blob);

}  // namespace pelix3
