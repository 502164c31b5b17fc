/*
 * Resolves an operator's channel name against kChannelTable in up to three passes: a plain number
 * of at most three digits, then an exact caption, then the caption in upper case. Only when all of
 * these name nothing does it build a list of close captions. Captions repeat across channels, so
 * the caption passes collect every channel that carries the name rather than stopping at the
 * first.
 */
#include "decoder/channel_lookup.h"

#include <algorithm>
#include <string>

#include "decoder/channel_table.h"
#include "files/ascii.h"

namespace pelix3 {
namespace {

// Close matches offered at most.
constexpr size_t kMaxCloseMatches = 5;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

// Edits (insert, delete, replace one character) that turn a into b.
size_t EditDistance(std::string_view a, std::string_view b) {
  // Keeps one row of the edit table; diagonal holds the previous row's value at j-1 before it is
  // overwritten, so "AB" against "AC" ends at 1.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1] ? 1 : 0)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::vector<int> ChannelsCaptioned(std::string_view name, bool ignoreCase) {
  std::vector<int> channels;
  const std::string upperName = Upper(name);
  for (int c = 0; c < kChannelCount; ++c) {
    const std::string_view caption = kChannelTable[static_cast<size_t>(c)].caption;
    if (ignoreCase ? Upper(caption) == upperName : caption == name) channels.push_back(c);
  }
  return channels;
}

std::vector<int> CloseMatches(std::string_view name) {
  const std::string upperName = Upper(name);
  // The allowed distance grows with the name: 2 for up to eleven characters, 3 for twelve. A
  // caption that merely contains the name is kept whatever its distance. The seen list scores each
  // caption once, under its first channel.
  const size_t allowed = std::max<size_t>(2, name.size() / 4);
  std::vector<std::pair<size_t, int>> scored;  // distance, channel
  std::vector<std::string_view> seen;
  for (int c = 0; c < kChannelCount; ++c) {
    const std::string_view caption = kChannelTable[static_cast<size_t>(c)].caption;
    if (std::find(seen.begin(), seen.end(), caption) != seen.end()) continue;
    seen.push_back(caption);
    const std::string upperCaption = Upper(caption);
    const size_t distance = EditDistance(upperName, upperCaption);
    const bool holds = !upperName.empty() && upperCaption.find(upperName) != std::string::npos;
    if (distance <= allowed || holds) scored.emplace_back(distance, c);
  }
  // Stable, so captions at equal distance keep channel order.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> matches;
  for (size_t i = 0; i < scored.size() && i < kMaxCloseMatches; ++i) {
    matches.push_back(scored[i].second);
  }
  return matches;
}

}  // namespace

ChannelLookup LookUpChannel(std::string_view name) {
  if (!name.empty() && name.size() <= 3 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // At most three digits, so stoi cannot overflow; "007" reads as 7, and 111 up to 999 names
    // nothing and offers no close matches.
    const int number = std::stoi(std::string(name));
    if (number < kChannelCount) return {.channels = {number}, .closeMatches = {}};
    return {};
  }
  ChannelLookup lookup{.channels = ChannelsCaptioned(name, false), .closeMatches = {}};
  if (lookup.channels.empty()) lookup.channels = ChannelsCaptioned(name, true);
  if (lookup.channels.empty()) lookup.closeMatches = CloseMatches(name);
  return lookup;
}

}  // namespace pelix3
