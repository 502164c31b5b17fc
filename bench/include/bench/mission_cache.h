#pragma once
// Simulated missions for the archive's benchmarks: passes of 600 spaced
// frames from the test-log generator, a tenth of a decade (1 500 passes) and
// a decade (15 000). They take minutes to build, so they are built once into
// the folder PELIX3_BENCH_CACHE names; without it (as under CTest) missions
// of 15 and 150 passes stand in, built in the run's scratch folder.

#include <cstdint>
#include <string>

#include "devtools/log_generator.h"

namespace pelix3 {

inline constexpr int kPassFrames = 600;

// The generator's options for the pass made from seed.
LogOptions PassOptions(uint32_t seed);

// Removes an archive file with its WAL and shared-memory files.
void RemoveArchive(const std::string& path);

// The passes of mission which: 0 the tenth, 1 the decade (or their stand-ins).
int MissionPasses(int64_t which);

// The archive of a mission of passCount passes, built when missing (under a
// temporary name until it is whole).
std::string MissionArchivePath(int passCount);

}  // namespace pelix3
