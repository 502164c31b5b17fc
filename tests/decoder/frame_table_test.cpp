/*
 * Tests the fixed-capacity frame table through accessor helpers. A new table reads empty labels
 * and zero values at every valid entry. Entry numbers outside 1..kFrameCapacity and channels
 * outside 0..kChannelCount-1 read as absent, and stores there are ignored. ResetCount clears the
 * count but not the stored entries.
 */
#include "decoder/frame_table.h"

#include <gtest/gtest.h>

#include "tests/support/frame_table_access.h"

namespace pelix3 {
namespace {

TEST(FrameTable, StartsEmptyWithAllEntriesReadable) {
  const FrameTable table;
  EXPECT_EQ(table.FrameCount(), 0);
  for (int32_t k : {1, 5000, kFrameCapacity}) {
    EXPECT_EQ(ReadLabel(table, k), "");
    for (int c = 0; c < kChannelCount; ++c) EXPECT_EQ(ReadValue(table, k, c), 0.0);
  }
}

TEST(FrameTable, OutsideTheCapacityReadsAreAbsentAndStoresDoNothing) {
  FrameTable table;
  for (int32_t k : {0, -1, kFrameCapacity + 1}) {
    StoreLabel(table, k, "ABCDE");
    StoreValue(table, k, 3, 1.5);
    EXPECT_EQ(ReadLabel(table, k), std::nullopt) << k;
    EXPECT_EQ(ReadValue(table, k, 3), std::nullopt) << k;
    EXPECT_EQ(table.Entry(k), nullptr) << k;
  }
  EXPECT_EQ(ReadValue(table, 1, -1), std::nullopt);
  EXPECT_EQ(ReadValue(table, 1, kChannelCount), std::nullopt);
  StoreValue(table, 1, kChannelCount, 9.0);  // ignored, not out of bounds
  // The last valid entry still reads zero after the rejected stores above.
  EXPECT_EQ(ReadValue(table, kFrameCapacity, 110), 0.0);
}

TEST(FrameTable, ResetCountKeepsEntries) {
  FrameTable table;
  // CountFrame returns the count after incrementing it, so it gives 1 and then 2.
  EXPECT_EQ(table.CountFrame(), 1);
  StoreLabel(table, 1, "PX001");
  StoreValue(table, 1, 110, 42.0);
  EXPECT_EQ(table.CountFrame(), 2);
  table.ResetCount();
  EXPECT_EQ(table.FrameCount(), 0);
  EXPECT_EQ(ReadLabel(table, 1), "PX001");
  EXPECT_EQ(ReadValue(table, 1, 110), 42.0);
}

}  // namespace
}  // namespace pelix3
