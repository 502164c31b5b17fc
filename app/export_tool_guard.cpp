/*
 * Compares the output with each log through IsSameFile. The first match is reported on messages
 * and makes the result true, so nothing is written.
 */
#include "export_tool_guard.h"

#include "export/export_beside_log.h"

namespace pelix3 {

bool OutputIsOneOfTheLogs(const std::string& out, const std::vector<std::string>& logPaths,
                          std::FILE* messages) {
  for (const std::string& log : logPaths) {
    if (IsSameFile(out, log)) {
      std::fprintf(messages, "pelix3-export: the output %s is one of the logs; nothing written\n",
                   out.c_str());
      return true;
    }
  }
  return false;
}

}  // namespace pelix3
