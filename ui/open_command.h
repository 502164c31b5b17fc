#pragma once
// File/Open: choose logs, decode each in turn into the one frame table, and
// refresh the window after every file.

namespace pelix3 {

struct Session;
class WindowView;

void OpenCommand(Session& session, WindowView& view);

}  // namespace pelix3
