#pragma once
// File/Open: choose logs, decode each in turn into the one frame table, and
// refresh the window after every file. Logs named elsewhere (the command
// line, a drop on the window) are opened the same way, as if chosen in the
// dialog in that order.

#include <string>
#include <vector>

namespace pelix3 {

struct Session;
class WindowView;

void OpenCommand(Session& session, WindowView& view);

// File/Open with logs (full paths) in place of the dialog's choice.
void OpenLogFiles(Session& session, WindowView& view, const std::vector<std::string>& logs);

}  // namespace pelix3
