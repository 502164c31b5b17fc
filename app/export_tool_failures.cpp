/*
 * Runs a command and turns any exception it throws into a message and exit code 1.
 */
#include "app/export_tool_failures.h"

#include "files/error_reason.h"

namespace pelix3 {

int RunReportingFailures(const std::function<int()>& run, std::FILE* messages) {
  try {
    return run();
  } catch (...) {
    std::fprintf(messages, "pelix3-export: stopped: %s\n", CurrentExceptionReason().c_str());
    return 1;
  }
}

}  // namespace pelix3
