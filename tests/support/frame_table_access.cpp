/*
 * Gets or sets one label or one channel value of a frame, relying on Entry and MutableEntry
 * returning null for frames out of range and checking the channel here.
 */
#include "tests/support/frame_table_access.h"

namespace pelix3 {

std::optional<std::string_view> ReadLabel(const FrameTable& table, int32_t k) {
  const FrameRecord* entry = table.Entry(k);
  if (!entry) return std::nullopt;
  // The view is not a copy, so it holds only while this entry stays unchanged.
  return std::string_view(entry->label);
}

std::optional<double> ReadValue(const FrameTable& table, int32_t k, int channel) {
  const FrameRecord* entry = table.Entry(k);
  if (!entry || channel < 0 || channel >= kChannelCount) return std::nullopt;
  return entry->values[static_cast<size_t>(channel)];
}

void StoreLabel(FrameTable& table, int32_t k, std::string_view label) {
  if (FrameRecord* entry = table.MutableEntry(k)) entry->label.assign(label);
}

void StoreValue(FrameTable& table, int32_t k, int channel, double value) {
  FrameRecord* entry = table.MutableEntry(k);
  if (entry && channel >= 0 && channel < kChannelCount)
    entry->values[static_cast<size_t>(channel)] = value;
}

}  // namespace pelix3
