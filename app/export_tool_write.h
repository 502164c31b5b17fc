#pragma once
// Writing the output of a pelix3-export run all or nothing, and naming a
// failure.

#include <cstdio>
#include <string>
#include <string_view>

namespace pelix3 {

// Replaces out with bytes, all or nothing; a failure is named on messages.
bool WriteOutput(const std::string& out, std::string_view bytes, std::FILE* messages);

// Whether writing out succeeded (reason empty); a failure is named on messages.
bool ReportWrite(const std::string& out, const std::string& reason, std::FILE* messages);

}  // namespace pelix3
