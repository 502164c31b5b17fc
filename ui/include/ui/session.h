#pragma once
// What the decoder window works on, apart from what it shows: the decoded
// frames, the chosen logs, the log decoded last and where snapshots go. The
// commands change it; the window shows it. Paths are kept as the file
// system names them (bytes, '/'-separated).

#include <cstdint>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "decoder/frame_table.h"
#include "limits/limits_file.h"

namespace pelix3 {

struct Session {
  FrameTable frameTable;
  std::vector<std::string> logs;               // the last accepted choice, decoded in this order
  std::vector<int32_t> logFrames;              // the frames each of them gave when last decoded
  std::string currentFile;                     // the log decoded last; names the exports
  std::string imageDir;                        // a plain prefix of the snapshot's path
  bool imageDirIsPicturesFolder = false;       // the user's: the first snapshot needing it makes it
  std::string programDir;                      // the converter is looked for from here
  std::vector<int32_t> logEnds;                // FrameCount after each log the last Open decoded
  int64_t obtEpoch = kDefaultObtEpochSeconds;  // OBT.time counts seconds from here (since 1970)
  int selectedChannel = 0;                     // the channel the chart shows
  char decimalPoint = '.';      // the user's separator, for every number shown or written
  bool commandRunning = false;  // Open, Snapshot or an export is running (see RunningCommand)
  bool exiting = false;         // File/Exit was chosen: nothing more is started
  LimitsFile limits;            // read at start-up; limits nothing without a file
  std::string limitsFile;       // its path; empty for none
};

}  // namespace pelix3
