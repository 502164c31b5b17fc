/*
 * Parses the limits text line by line into per-channel bounds, and lists every rejected line with
 * its number and a reason instead of failing. Each line that is not blank or a comment is split at
 * its first "=". The key is resolved to one channel by number or caption, then the rest is split
 * into blank-separated fields and checked as four bounds and an optional "after N". The first good
 * line for a channel wins, and later ones are reported.
 */
#include "limits/limits_file.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "files/ascii.h"
#include "files/read_whole_file.h"
#include "files/text_lines.h"

namespace pelix3 {
namespace {

// Only space and tab count as blanks; any other byte is part of a field.
constexpr std::string_view kBlanks = " \t";
constexpr int kBoundCount = 4;
constexpr std::array<std::string_view, kBoundCount> kBoundNames = {"red low", "yellow low",
                                                                   "yellow high", "red high"};

// An all-blank text returns early, so find_last_not_of below always finds a character and the
// length is at least 1.
std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Runs of blanks separate fields, so no field is empty: " a\t b " gives "a" and "b". At the last
// field find_first_of returns npos, which min turns into the text's size.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = text.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const size_t end = std::min(text.find_first_of(kBlanks, start), text.size());
    fields.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return fields;
}

// The pieces one after the other (also keeps GCC's -Wrestrict false alarm
// on chains of string additions away).
std::string Joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string Quoted(std::string_view text) {
  return Joined({"\"", text, "\""});
}

// "after" in any case, as conf.ini's keys.
bool IsAfterKeyword(std::string_view field) {
  return AsciiUpper(field) == "AFTER";
}

// The whole field must be consumed, so "12x" and "" give nullopt, and an out-of-range number fails
// through from_chars' error. For double, forms such as "5e2" are accepted; "inf" and "nan" are
// parsed too and are left to the caller's isfinite check.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view field) {
  Number value{};
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// A channel's line result: the limits, or why the line is bad.
struct LineOutcome {
  size_t channel = 0;  // meaningful for a good line
  ChannelLimits limits;
  std::string reason;  // empty for a good line
};

// The channel a line's key names: a number 0..110 or a caption of exactly
// one channel.
LineOutcome ResolveChannel(std::string_view key) {
  LineOutcome outcome;
  if (key.empty()) {
    outcome.reason = "no channel before \"=\"";
  } else if (key.find_first_not_of("0123456789") == std::string_view::npos) {
    const std::optional<int> number = ParseWhole<int>(key);
    // A digit string too long for int fails to parse, so "99999999999" is reported just as "999"
    // is.
    if (number && *number < kChannelCount) {
      outcome.channel = static_cast<size_t>(*number);
    } else {
      outcome.reason = Joined({"no channel ", key, " (channels are 0 to 110)"});
    }
  } else {
    std::vector<size_t> named;
    // Captions are compared byte for byte, so case and inner spaces must match exactly.
    for (size_t channel = 0; channel < kChannelTable.size(); ++channel) {
      if (kChannelTable[channel].caption == key) named.push_back(channel);
    }
    if (named.empty()) {
      outcome.reason = Joined({"unknown channel ", Quoted(key)});
    } else if (named.size() > 1) {
      std::string list;
      for (const size_t channel : named) {
        list.append(list.empty() ? "" : ", ").append(std::to_string(channel));
      }
      outcome.reason = Joined({Quoted(key), " names channels ", list, ": give one channel number"});
    } else {
      outcome.channel = named.front();
    }
  }
  return outcome;
}

// The reason the bounds and "after N" of a line are bad, or empty; fills
// limits when they are good.
std::string ParseBounds(std::string_view text, ChannelLimits& limits) {
  const std::vector<std::string_view> fields = SplitFields(text);
  for (const std::string_view field : fields) {
    // Any field starting with "#" rejects the whole line, so "1 2 3 4 # x" is bad rather than cut
    // at the "#".
    if (field.front() == '#') return "a comment takes a line of its own";
  }
  size_t boundCount = 0;
  while (boundCount < fields.size() && !IsAfterKeyword(fields[boundCount])) ++boundCount;
  if (boundCount != kBoundCount) {
    return Joined({"expected 4 bounds (red low, yellow low, yellow high, red high), found ",
                   std::to_string(boundCount)});
  }
  std::array<std::optional<double>, kBoundCount> bounds;
  for (size_t i = 0; i < kBoundCount; ++i) {
    // "-" leaves the bound absent; any other field must parse whole as a finite double.
    if (fields[i] == "-") continue;
    bounds[i] = ParseWhole<double>(fields[i]);
    if (!bounds[i] || !std::isfinite(*bounds[i]))
      return Joined({Quoted(fields[i]), " is not a number"});
  }
  // Each given bound is at most the next given one.
  std::optional<size_t> previous;
  // Absent bounds are skipped, so each given bound is compared only with the nearest given one to
  // its left: "6 - 5 -" fails with "red low 6 is above yellow high 5", while "- 5 5 -" passes.
  for (size_t i = 0; i < kBoundCount; ++i) {
    if (!bounds[i]) continue;
    if (previous && *bounds[*previous] > *bounds[i]) {
      return Joined({kBoundNames[*previous], " ", fields[*previous], " is above ", kBoundNames[i],
                     " ", fields[i]});
    }
    previous = i;
  }
  // limits is filled before "after" is checked, so a line with a bad "after" still has bounds
  // written; the reason returned makes the caller drop it.
  limits = {bounds[0], bounds[1], bounds[2], bounds[3], 1};
  if (fields.size() == kBoundCount) return {};
  // Field 4 is known to be the keyword, so exactly one more field must follow: "after" alone, or
  // with two numbers, is rejected.
  if (fields.size() != kBoundCount + 2) return "\"after\" takes one number of frames";
  // "after 0" fails the range test, and "after 2.5" fails because from_chars stops at the ".".
  const std::optional<int32_t> after = ParseWhole<int32_t>(fields[kBoundCount + 1]);
  if (!after || *after < 1) {
    return Joined(
        {"\"after\" needs a whole number of at least 1, not ", Quoted(fields[kBoundCount + 1])});
  }
  limits.after = *after;
  return {};
}

LineOutcome ParseLine(std::string_view line) {
  // The key ends at the first "=", so it never contains one; a line starting with "=" gives an
  // empty key and "no channel before".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos)
    return {.channel = 0, .limits = {}, .reason = "no \"=\" after the channel"};
  LineOutcome outcome = ResolveChannel(TrimBlanks(line.substr(0, equals)));
  // Bounds are parsed only after the channel resolved, so a line carries one reason, and a bad key
  // is reported first.
  if (outcome.reason.empty()) outcome.reason = ParseBounds(line.substr(equals + 1), outcome.limits);
  return outcome;
}

}  // namespace

bool LimitsFile::LimitsNothing() const {
  for (const std::optional<ChannelLimits>& limits : channels) {
    if (limits) return false;
  }
  return true;
}

LimitsFile ParseLimitsFile(std::string_view text) {
  LimitsFile file;
  // Holds the line of each channel's accepted line, 0 while there is none; lines count from 1, so
  // 0 never names a real line.
  std::array<int, kChannelCount> lineOfChannel{};
  int lineNumber = 0;
  ForEachTextLine(text, [&](std::string_view line) {
    // Counted before the blank and comment tests, so reported numbers match the file's own lines.
    ++lineNumber;
    const std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == '#') return;
    LineOutcome outcome = ParseLine(content);
    // Only good lines are checked and recorded, so a bad line does not block a later good one for
    // the same channel.
    if (outcome.reason.empty() && lineOfChannel[outcome.channel] != 0) {
      outcome.reason =
          Joined({"channel ", std::to_string(outcome.channel), " already limited on line ",
                  std::to_string(lineOfChannel[outcome.channel])});
    }
    if (!outcome.reason.empty()) {
      file.badLines.push_back({lineNumber, std::move(outcome.reason)});
      return;
    }
    lineOfChannel[outcome.channel] = lineNumber;
    file.channels[outcome.channel] = outcome.limits;
  });
  return file;
}

LimitsFile ReadLimitsFile(const std::string& path) {
  // A read error yields a file with no channels and no bad lines, so LimitsNothing holds for it.
  ReadOutcome read = ReadWholeFile(path);
  if (!read.error.empty()) {
    LimitsFile file;
    file.readError = std::move(read.error);
    return file;
  }
  return ParseLimitsFile(read.text);
}

std::string DescribeBadLimitsLine(std::string_view fileName, const BadLimitsLine& bad) {
  return Joined({fileName, ", line ", std::to_string(bad.lineNumber), ": ", bad.reason});
}

}  // namespace pelix3
