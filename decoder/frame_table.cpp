/*
 * Maps frame numbers 1..kFrameCapacity onto a vector allocated once.
 */
#include "decoder/frame_table.h"

namespace pelix3 {

FrameTable::FrameTable() : entries_(static_cast<size_t>(kFrameCapacity)) {}

const FrameRecord* FrameTable::Entry(int32_t k) const {
  if (k < 1 || k > kFrameCapacity) return nullptr;
  // Entry k sits at index k-1: frame 1 at 0, frame 10000 at 9999.
  return &entries_[static_cast<size_t>(k - 1)];
}

FrameRecord* FrameTable::MutableEntry(int32_t k) {
  if (k < 1 || k > kFrameCapacity) return nullptr;
  return &entries_[static_cast<size_t>(k - 1)];
}

}  // namespace pelix3
