#include "decoder/cpu_tier.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>

#include "channel_cut.h"

namespace pelix3 {

// Names the tier in failure messages.
void PrintTo(CpuTier tier, std::ostream* out) {
  constexpr const char* kNames[] = {"Portable", "Ssse3", "Avx2"};
  *out << kNames[static_cast<int>(tier)];
}

namespace {

TEST(CpuTier, ARequestCapsTheBestTierAndAnythingElseIsIgnored) {
  struct Case {
    CpuTier best;
    const char* request;
    CpuTier expected;
  };
  const Case cases[] = {
      {CpuTier::Avx2, nullptr, CpuTier::Avx2},
      {CpuTier::Avx2, "portable", CpuTier::Portable},
      {CpuTier::Avx2, "ssse3", CpuTier::Ssse3},
      {CpuTier::Avx2, "avx2", CpuTier::Avx2},
      {CpuTier::Ssse3, "avx2", CpuTier::Ssse3},  // never above what the processor has
      {CpuTier::Portable, "ssse3", CpuTier::Portable},
      {CpuTier::Ssse3, "portable", CpuTier::Portable},
      // Names are exact: anything else leaves the best tier.
      {CpuTier::Avx2, "", CpuTier::Avx2},
      {CpuTier::Avx2, "AVX2", CpuTier::Avx2},
      {CpuTier::Avx2, "Portable", CpuTier::Avx2},
      {CpuTier::Avx2, "sse2", CpuTier::Avx2},
      {CpuTier::Avx2, "portable ", CpuTier::Avx2},
      {CpuTier::Ssse3, "scalar", CpuTier::Ssse3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CappedCpuTier(c.best, c.request), c.expected)
        << testing::PrintToString(c.best) << " " << (c.request ? c.request : "(unset)");
  }
}

// CTest runs this program once per tier with PELIX3_CPU_TIER set: the tier
// asked for must be the one the dispatch points use, or those runs would
// test the same code again.
TEST(CpuTier, TheTierAskedForIsTheOneInUse) {
  const char* request = std::getenv("PELIX3_CPU_TIER");
  const std::optional<CpuTier> requested = request ? CpuTierNamed(request) : std::nullopt;
  const CpuTier expected = requested.value_or(BestCpuTier());
  if (expected > BestCpuTier()) GTEST_SKIP() << "this processor lacks the tier " << request;
  EXPECT_EQ(ActiveCpuTier(), expected);
  EXPECT_EQ(CutChannelsVectorised(), expected >= CpuTier::Avx2);
}

}  // namespace
}  // namespace pelix3
