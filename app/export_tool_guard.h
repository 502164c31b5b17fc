#pragma once
// The guard that keeps pelix3-export from writing its output over one of the
// logs it reads: replacing a log by an export loses the log.

#include <cstdio>
#include <string>
#include <vector>

namespace pelix3 {

// Whether out names one of the logs (also through another spelling or a
// link); if so, says so on messages.
bool OutputIsOneOfTheLogs(const std::string& out, const std::vector<std::string>& logPaths,
                          std::FILE* messages);

}  // namespace pelix3
