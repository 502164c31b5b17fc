#pragma once
// The export commands of the main window: "Write CSV File", "Write TLM File"
// and the snapshot button "S".

namespace pelix3 {

struct Session;
class WindowView;

// All frames as CSV beside the log, the panel's captions as header.
void WriteCsvCommand(Session& session, WindowView& view);
// The report of the frame on screen beside the log, from the panel's texts.
void WriteTlmCommand(Session& session, WindowView& view);
// A picture of the client area in ImageDir, handed to the converter.
void SnapshotCommand(Session& session, WindowView& view);

}  // namespace pelix3
