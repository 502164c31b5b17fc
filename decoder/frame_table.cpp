#include "decoder/frame_table.h"

namespace pelix3 {

FrameTable::FrameTable() : entries_(static_cast<size_t>(FrameCapacity)) {}

const FrameRecord* FrameTable::Entry(int32_t k) const {
  if (k < 1 || k > FrameCapacity) return nullptr;
  return &entries_[static_cast<size_t>(k - 1)];
}

FrameRecord* FrameTable::MutableEntry(int32_t k) {
  if (k < 1 || k > FrameCapacity) return nullptr;
  return &entries_[static_cast<size_t>(k - 1)];
}

void FrameTable::StoreLabel(int32_t k, std::string_view label) {
  if (FrameRecord* entry = MutableEntry(k)) entry->label.assign(label);
}

void FrameTable::StoreValue(int32_t k, int channel, double value) {
  FrameRecord* entry = MutableEntry(k);
  if (entry && channel >= 0 && channel < ChannelCount)
    entry->values[static_cast<size_t>(channel)] = value;
}

}  // namespace pelix3
