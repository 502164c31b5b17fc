/*
 * Picks the instruction-set tier once per process: the processor's best tier, lowered by a valid
 * PELIX3_CPU_TIER name.
 */
#include "decoder/cpu_tier.h"

#include <algorithm>
#include <cstdlib>

namespace pelix3 {

CpuTier BestCpuTier() {
#if defined(__x86_64__)
  // Without both SSSE3 and POPCNT no vector tier is offered, even when AVX2 is present.
  if (!__builtin_cpu_supports("ssse3") || !__builtin_cpu_supports("popcnt"))
    return CpuTier::Portable;
  return __builtin_cpu_supports("avx2") ? CpuTier::Avx2 : CpuTier::Ssse3;
#else
  return CpuTier::Portable;
#endif
}

std::optional<CpuTier> CpuTierNamed(std::string_view name) {
  if (name == "portable") return CpuTier::Portable;
  if (name == "ssse3") return CpuTier::Ssse3;
  if (name == "avx2") return CpuTier::Avx2;
  return std::nullopt;
}

CpuTier CappedCpuTier(CpuTier best, const char* request) {
  const std::optional<CpuTier> requested = request ? CpuTierNamed(request) : std::nullopt;
  // std::min follows the enumerator order, so a best of Ssse3 with "avx2" requested stays Ssse3.
  return requested ? std::min(best, *requested) : best;
}

CpuTier ActiveCpuTier() {
  // Read once: the dispatch points ask on every line and every frame.
  static const CpuTier tier = CappedCpuTier(BestCpuTier(), std::getenv("PELIX3_CPU_TIER"));
  return tier;
}

}  // namespace pelix3
