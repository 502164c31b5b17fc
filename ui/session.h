#pragma once
// What the decoder window works on, apart from what it shows: the decoded
// frames, the chosen logs, the log decoded last and where snapshots go. The
// commands change it; the window shows it. Paths are kept as the file
// system names them (bytes, '/'-separated).

#include <string>
#include <string_view>
#include <vector>

#include "config/configuration.h"
#include "decoder/frame_table.h"

namespace pelix3 {

struct Session {
  FrameTable frameTable;
  std::vector<std::string> logs;  // the last accepted choice, decoded in this order
  std::string currentFile;        // the log decoded last; names the exports
  std::string imageDir;           // a plain prefix of the snapshot's path
  int selectedChannel = 0;        // the channel the chart shows
  char decimalPoint = '.';        // the user's separator, for every number shown or written
  bool opening = false;           // File/Open is running (it lets events run)
  bool exiting = false;           // File/Exit was chosen: nothing more is started
};

// ImageDir at start-up: IMAGE_PATH from the settings as written, else the
// program's directory with a "/" to end it.
std::string StartImageDir(std::string_view programDirectory, const Configuration& configuration);

}  // namespace pelix3
