#pragma once
// The store of decoded frames: a fixed block of kFrameCapacity entries,
// numbered 1..kFrameCapacity, and FrameCount, which may run past the capacity
// (such frames are counted but not stored).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"

namespace pelix3 {

inline constexpr int32_t kFrameCapacity = 10000;

struct FrameRecord {
  std::string label;  // five characters for every stored frame
  std::array<double, kChannelCount> values{};
};

class FrameTable {
 public:
  // Allocates all kFrameCapacity entries at once: empty labels, zero values.
  FrameTable();

  // FrameCount becomes 0; entries keep their content.
  void ResetCount() { frame_count_ = 0; }
  // Counts one more frame line and returns the new FrameCount.
  int32_t CountFrame() { return ++frame_count_; }
  int32_t FrameCount() const { return frame_count_; }

  // The whole entry k, or nullptr outside 1..kFrameCapacity. Entries above
  // FrameCount hold what an earlier decode left there.
  const FrameRecord* Entry(int32_t k) const;
  // For the decoder, which overwrites an entry in one pass.
  FrameRecord* MutableEntry(int32_t k);

 private:
  std::vector<FrameRecord> entries_;
  int32_t frame_count_ = 0;
};

}  // namespace pelix3
