#pragma once
// File/Open: choose logs, decode each in turn into the one frame table, and
// refresh the window after every file. Logs named elsewhere (the command
// line, a drop on the window) are opened the same way, as if chosen in the
// dialog in that order.

#include <functional>
#include <string>
#include <vector>

#include "decoder/log_decoder.h"

namespace pelix3 {

struct Session;
class WindowView;

void OpenCommand(Session& session, WindowView& view);

// File/Open with logs (full paths) in place of the dialog's choice.
void OpenLogFiles(Session& session, WindowView& view, const std::vector<std::string>& logs);

// What a reload made of one log.
struct ReloadedLog {
  DecodeSummary summary;
  // Set when the log vanished, shrank or could not be read and the frames
  // last read from it were decoded again in its place: what became of it
  // ("vanished", "shrank", "could not be read: <reason>").
  std::string keptBecause;
};

// How a reload decodes one log into the table (whether it waits for an
// unended last line, what it does with a log that vanished).
using DecodeLog = std::function<ReloadedLog(const std::string& path, FrameTable& table)>;

// File/Open of the one log named log, its frames put into the table by
// decode in place of reading the file (a pass kept in the mission archive):
// the same refresh and status line, and the exports named after log.
void OpenDecodedLog(Session& session, WindowView& view, const std::string& log,
                    const DecodeLog& decode);

// A reload of a log still being written: File/Open with its dialog
// cancelled, so every log of the last Open is decoded again from frame 1,
// except that the selected channel stays selected (and is plotted again), a
// scroll bar on the last frame moves to the new last frame, and the status
// line credits each log with its own frames: "<log>: <frames> frames,
// <+arrived>; <log2>: ... at <hh:mm:ss>", a log whose last frames were kept
// "<log> vanished; showing the last frames read: <frames> frames". False,
// and nothing done, while a command runs, before the first Open, or after
// File/Exit.
bool ReloadLogs(Session& session, WindowView& view, const DecodeLog& decode);

}  // namespace pelix3
