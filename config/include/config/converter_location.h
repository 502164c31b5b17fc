#pragma once
// Where the snapshot finds its image converter "nconvert": beside the
// program (the build folder, or a copy run from its own folder), then in the
// installed helper folder (../libexec/pelix3 from the program's folder), then
// on the search path. An installed converter stays off the user's search
// path, where a program of that name does not belong.

#include <string>
#include <string_view>

namespace pelix3 {

inline constexpr std::string_view kConverterName = "nconvert";

// The first executable regular file named nconvert in programDir, its
// installed helper folder, then each folder of searchPath (a PATH value,
// folders separated by ':'; only absolute folders count: empty and relative
// entries, which name folders under the current one, are skipped). Empty when
// none holds one. An empty programDir skips the first two.
std::string LocateConverter(const std::string& programDir, std::string_view searchPath);

}  // namespace pelix3
