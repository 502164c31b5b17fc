#pragma once
// Runs a built program the way a user at a terminal would, for tests and
// benchmarks that check a whole program.

#include <string>
#include <vector>

namespace pelix3 {

struct ProgramResult {
  int exitCode = -1;      // -1 when the program did not exit normally
  std::string out;        // standard output
  std::string err;        // standard error
  double cpuSeconds = 0;  // user and system time the program used
};

// Runs program (searched on PATH when it has no '/') with args and waits for
// it. Its environment is this process's without the locale variables, with
// LC_ALL=C, then the "NAME=value" entries of environment added or replacing.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});

}  // namespace pelix3
