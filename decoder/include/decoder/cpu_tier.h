#pragma once
// Which of the decoder's instruction-set tiers runs: the best the processor
// has, unless the environment variable PELIX3_CPU_TIER asks for a lower one
// (so that tests and fuzzing can reach every tier on one machine).

#include <optional>
#include <string_view>

namespace pelix3 {

// Ordered: each tier also has what the ones below it need.
enum class CpuTier { Portable, Ssse3, Avx2 };

// The best tier this processor runs: Avx2 needs AVX2, SSSE3 and POPCNT,
// Ssse3 needs SSSE3 and POPCNT; anything but x86-64 is Portable.
CpuTier BestCpuTier();

// The tier named "portable", "ssse3" or "avx2" (exactly so), or none.
std::optional<CpuTier> CpuTierNamed(std::string_view name);

// best, capped by the tier named by request when there is one; a request that
// is null or names no tier is ignored, and a higher tier never raises it.
CpuTier CappedCpuTier(CpuTier best, const char* request);

// The tier the decoder's dispatch points use, decided once per process from
// BestCpuTier() and PELIX3_CPU_TIER.
CpuTier ActiveCpuTier();

}  // namespace pelix3
