#pragma once
// Opens a pass kept in the mission archive in the main window, as File/Open
// of its log would: the same refresh and status line, and the exports named
// after the log's path, also when the log itself is gone.

#include <cstdint>
#include <string>

namespace pelix3 {

struct Session;
class WindowView;

// Opens pass n of the archive at archivePath. An archive or pass that cannot
// be read leaves the frames as they were and says why in the status line.
void OpenArchivedPass(Session& session, WindowView& view, const std::string& archivePath,
                      int64_t pass);

}  // namespace pelix3
