#pragma once
// The Info command and File/Exit.

#include <QPointer>
#include <functional>

namespace pelix3 {

class InfoWindow;
struct Session;
class WindowView;

// A new InfoWindow window.
InfoWindow* NewInfo();

// One Info window at a time, not modal and without owner, so it does not
// stay in front of the main window: info is opened when it is not, and
// brought to the front. makeInfo creates the window; tests pass their own.
void InfoCommand(QPointer<InfoWindow>& info, WindowView& view,
                 const std::function<InfoWindow*()>& makeInfo = NewInfo);

// Ends the program at once: the event loop stops, both windows go, and a
// running Open decodes no further file. It ends even when closing the
// windows fails.
void ExitCommand(Session& session, WindowView& view);

}  // namespace pelix3
