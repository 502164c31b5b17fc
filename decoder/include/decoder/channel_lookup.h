#pragma once
// Naming a channel as an operator types it: by its number, or by a caption
// (several channels may share one), with close captions offered for a typo.

#include <string_view>
#include <vector>

namespace pelix3 {

struct ChannelLookup {
  // The channels the name names, in channel order: one for a number or a
  // caption of its own, several for a shared caption, none for anything else.
  std::vector<int> channels;
  // When it names none: the first channel of each caption close to the name
  // (a few letters apart, or holding it), closest first.
  std::vector<int> closeMatches;
};

// A number 0..110, or a caption: exactly as written, else ignoring case.
ChannelLookup LookUpChannel(std::string_view name);

}  // namespace pelix3
