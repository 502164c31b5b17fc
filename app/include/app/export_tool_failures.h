#pragma once
// The tool's last line of defence: whatever a run throws is reported, never
// an abort.

#include <cstdio>
#include <functional>

namespace pelix3 {

// Runs run and returns its exit code. Whatever it throws (running out of
// memory, say) is reported on messages as "pelix3-export: stopped: <reason>"
// and gives exit code 1; an export under way is abandoned on the way out,
// so its output keeps its earlier content.
int RunReportingFailures(const std::function<int()>& run, std::FILE* messages);

}  // namespace pelix3
