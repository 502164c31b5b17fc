#pragma once
// The Info command and File/Exit.

#include <QPointer>

namespace pelix3 {

class Info;
struct Session;
class WindowView;

// One Info window at a time, not modal and without owner, so it does not
// stay in front of the main window: info is opened when it is not, and
// brought to the front.
void InfoCommand(QPointer<Info>& info);

// Ends the program at once: the event loop stops, both windows go, and a
// running Open decodes no further file.
void ExitCommand(Session& session, WindowView& view);

}  // namespace pelix3
