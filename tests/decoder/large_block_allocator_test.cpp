#include "decoder/large_block_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace pelix3 {
namespace {

// Sizes around the 2 MiB threshold and past several huge pages: every byte of
// every block is usable and keeps what was written, however the blocks
// interleave.
TEST(LargeBlockAllocator, BlocksOfEverySizeHoldTheirBytes) {
  const std::vector<size_t> sizes = {
      1, 4096, (2u << 20) - 1, 2u << 20, (2u << 20) + 1, 5u << 20, (9u << 20) + 12345};
  std::vector<std::pair<void*, size_t>> blocks;
  for (size_t i = 0; i < sizes.size(); ++i) {
    void* block = AllocateLargeBlock(sizes[i]);
    ASSERT_NE(block, nullptr);
    std::memset(block, static_cast<int>(i + 1), sizes[i]);
    blocks.emplace_back(block, sizes[i]);
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(blocks[i].first);
    ASSERT_EQ(bytes[0], i + 1);
    ASSERT_EQ(bytes[blocks[i].second - 1], i + 1);
    ASSERT_EQ(bytes[blocks[i].second / 2], i + 1);
  }
  for (const auto& [block, size] : blocks) FreeLargeBlock(block, size);
}

// Text growing one character at a time passes the threshold and moves between
// both kinds of block; its content must survive every move.
TEST(LargeBlockAllocator, LargeTextGrowsAcrossTheThreshold) {
  LargeText text;
  for (size_t i = 0; i < (5u << 20); ++i) text.push_back(static_cast<char>('a' + i % 26));
  for (size_t i = 0; i < text.size(); i += 4099)
    ASSERT_EQ(text[i], static_cast<char>('a' + i % 26));
  text.shrink_to_fit();
  EXPECT_EQ(text.size(), 5u << 20);
  EXPECT_EQ(text.back(), static_cast<char>('a' + ((5u << 20) - 1) % 26));
}

}  // namespace
}  // namespace pelix3
