#pragma once
// The export commands of the main window: "Write CSV File", "Write TLM File"
// and the snapshot button "S".

namespace pelix3 {

class Form1;

void WriteCsvCommand(Form1& window);
void WriteTlmCommand(Form1& window);
void SnapshotCommand(Form1& window);

}  // namespace pelix3
