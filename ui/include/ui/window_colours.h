#pragma once
// The colours of the main window.

#include <QColor>

namespace pelix3 {

inline const QColor kBackColour(240, 240, 240);           // window, panel and idle value fields
inline const QColor kStatusTextColour(128, 128, 128);     // the status line
inline const QColor kDimmedValueColour(192, 192, 192);    // the one value field shown dimmed
inline const QColor kPlainFieldColour(255, 255, 255);     // value fields once a channel is chosen
inline const QColor kSelectedFieldColour(255, 255, 192);  // the chosen channel's value field

// The value field whose text is shown dimmed: "AMAC.boardTemp".
inline constexpr int kDimmedValueChannel = 76;

}  // namespace pelix3
