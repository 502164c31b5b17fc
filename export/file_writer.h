#pragma once
// Writes an export file all or nothing: the bytes go to a temporary file in
// the target's folder, which is flushed to disk and then renamed over the
// target, so a reader sees either the old file or the complete new one.

#include <string>
#include <string_view>

namespace pelix3 {

// Replaces the file at path with bytes. Returns "" on success, otherwise the
// reason in words (as strerror gives it). On failure no temporary file is
// left behind and a file already at path keeps its content. A symbolic link
// at path is followed: its target is replaced and the link stays. A path that
// names anything but a regular file (a folder, a device) is refused.
std::string WriteFileReplacing(const std::string& path, std::string_view bytes);

}  // namespace pelix3
