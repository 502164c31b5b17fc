#pragma once
// Starting a helper program without waiting for it. Its path and arguments
// are passed as the file system's bytes, so a file name that is not UTF-8
// reaches the program as spelt.

#include <string>
#include <vector>

namespace pelix3 {

// Starts the program at path with arguments, detached: it is no child of
// this process and may run on after it ends. True once the program runs;
// false when it could not be started (missing, not executable, no process
// to be had).
bool StartDetached(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace pelix3
