#pragma once
// Where each channel's row (option button, value field, unit label) stands in
// the four-tab channel panel. Positions are twips from the top-left corner of
// the tab container, tab strip included.

#include <array>
#include <string_view>

#include "decoder/channel_table.h"

namespace pelix3 {

struct ChannelPlace {
  int channel;
  int tab;
  int x;  // left of the option button; value field at x + 2160, unit at x + 3000
  int y;
};

inline constexpr std::array<std::string_view, 4> kChannelTabCaptions = {
    "EPS / BATT", "UVTRX / FUNTRX", "STAT / AMAC", "ADCS"};
// The tab in front when the window opens.
inline constexpr int kStartTab = 1;

// Offsets of the row's value field and unit label from its option button.
inline constexpr int kValueFieldOffset = 2160;
inline constexpr int kUnitLabelOffset = 3000;

// The value fields are wider than the designed 735 twips, so that the
// longest value (-2147483648) shows whole at a readable size. Each column
// grows by the widening, the columns right of it move over, and the window
// grows with them: the arrangement stays as designed.
inline constexpr int kValueFieldWidening = 405;
inline constexpr int kValueFieldWidth = 735 + kValueFieldWidening;
inline constexpr int kPanelColumns = 3;
inline constexpr int kWindowWidening = kPanelColumns * kValueFieldWidening;

// The x of a row whose option button is designed at designX (a column at
// 120, 3600 or 7080), moved over by the columns left of it.
constexpr int WidenedColumnX(int designX) {
  constexpr int kFirstColumn = 120;
  constexpr int kColumnPitch = 3480;
  return designX + (designX - kFirstColumn) / kColumnPitch * kValueFieldWidening;
}

// Every channel exactly once.
extern const std::array<ChannelPlace, kChannelCount> kChannelLayout;

}  // namespace pelix3
