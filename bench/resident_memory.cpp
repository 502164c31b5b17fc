/*
 * Reads resident memory: the peak through getrusage, and the current as the second
 * /proc/self/statm field (resident pages) times the page size, divided by 1024.
 */
#include "bench/resident_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace pelix3 {

double PeakResidentKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss);  // kilobytes on Linux
}

double CurrentResidentKb() {
  long pages = 0;
  long resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

}  // namespace pelix3
