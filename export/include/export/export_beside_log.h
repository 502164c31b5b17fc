#pragma once
// The last step shared by "Write CSV File" and "Write TLM File": the file is
// named after the log decoded last and written beside it, and the status line
// learns what happened.

#include <string>
#include <string_view>

namespace pelix3 {

// Writes bytes to ExportPath(currentFile, extension) and returns the status
// text: "no input file" when currentFile is empty (nothing is touched),
// "<path> has been written" once the file is complete, and "<path> could not
// be written: <reason>" otherwise. A log whose own name is the export's name
// (pass.csv, pass.tlm) is never written over.
std::string WriteExportBesideLog(std::string_view currentFile, std::string_view extension,
                                 std::string_view bytes);

// The status text of an export refused before anything is written: "no input
// file" when currentFile is empty, else "<path> could not be written:
// <reason>".
std::string ExportRefused(std::string_view currentFile, std::string_view extension,
                          std::string_view reason);

// True when both paths name the same existing file (same device and inode),
// whatever links or spellings lead there.
bool IsSameFile(const std::string& a, const std::string& b);

}  // namespace pelix3
