#include "ui/export_commands.h"

#include "ui/form1.h"

namespace pelix3 {

// The menu items and the button are wired; the exports take these over.
void WriteCsvCommand(Form1&) {}
void WriteTlmCommand(Form1&) {}
void SnapshotCommand(Form1&) {}

}  // namespace pelix3
