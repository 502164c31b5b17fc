#pragma once
// The keys that step through the frames from anywhere in the main window:
// Page Up/Page Down, Home/End and Ctrl+Left/Ctrl+Right. Each moves the frame
// scroll bar as its own keys and clicks do, so its Change handling runs; a
// disabled bar does not move. Plain arrow keys stay with the focused control
// (the option buttons move among themselves, the scroll bar steps). The
// wheel turned down over the scroll bar goes to later frames.

#include <QList>
#include <functional>

class QLineEdit;
class QScrollBar;
class QWidget;

namespace pelix3 {

// Adds the keys to window. The read-only text fields would keep Home, End
// and Ctrl+Left/Right for their text cursor; in this window those keys step
// frames instead.
// Page Up/Page Down step by pageFrames() frames (the frames the chart
// shows); a click in the bar's track still steps by one.
void AddFrameKeys(QWidget& window, QScrollBar& bar, const QList<QLineEdit*>& textFields,
                  std::function<int()> pageFrames);

}  // namespace pelix3
