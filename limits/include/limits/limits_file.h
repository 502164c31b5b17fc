#pragma once
// The limits file ("limits.ini"): the safe range of any channel, one line
// per channel,
//
//   CHANNEL = red_low yellow_low yellow_high red_high [after N]
//
// CHANNEL is a channel number 0..110 or a caption that names exactly one
// channel (written as the window shows it, in its own case). A bound is a
// number with "." as decimal point, or "-" for none; given bounds must not
// decrease from left to right (equal ones are allowed). "after N" (N >= 1,
// default 1) asks for N consecutive frames beyond a bound before a level
// counts. Lines end as in conf.ini; blank lines and lines whose first
// non-blank character is "#" are skipped; a comment cannot follow the bounds
// on their line. Fields are separated by spaces or tabs. A line that does
// not follow these rules is reported with its number and reason and ignored;
// the other lines apply. Of two lines for one channel the first applies and
// the second is reported.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"

namespace pelix3 {

// The bounds of one channel; an absent bound is no bound.
struct ChannelLimits {
  std::optional<double> redLow;
  std::optional<double> yellowLow;
  std::optional<double> yellowHigh;
  std::optional<double> redHigh;
  int32_t after = 1;  // consecutive frames beyond a bound before the level counts

  friend bool operator==(const ChannelLimits&, const ChannelLimits&) = default;
};

// A line that was ignored: its number (from 1) and why, in English, e.g.
// "unknown channel \"EPS.Cur\"".
struct BadLimitsLine {
  int lineNumber = 0;
  std::string reason;

  friend bool operator==(const BadLimitsLine&, const BadLimitsLine&) = default;
};

struct LimitsFile {
  // Indexed by channel; absent for a channel without a (good) line.
  std::array<std::optional<ChannelLimits>, kChannelCount> channels{};
  std::vector<BadLimitsLine> badLines;
  // Why the file could not be read ("No such file or directory"); empty when
  // it was read. A file that could not be read limits nothing.
  std::string readError;

  // True when no channel has limits: everything then looks as without a file.
  bool LimitsNothing() const;
};

// Parses the file's bytes. Never fails: bad lines are listed.
LimitsFile ParseLimitsFile(std::string_view text);

// Reads the regular file at path whole and parses it.
LimitsFile ReadLimitsFile(const std::string& path);

// "<fileName>, line <n>: <reason>", as the window's status line and the
// tool's standard error name a bad line.
std::string DescribeBadLimitsLine(std::string_view fileName, const BadLimitsLine& bad);

}  // namespace pelix3
