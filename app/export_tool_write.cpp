/*
 * Replaces the output file in one call through WriteFileReplacing, which returns an empty reason
 * on success. ReportWrite turns any other reason into a message and returns false.
 */
#include "export_tool_write.h"

#include "export/file_writer.h"

namespace pelix3 {

bool WriteOutput(const std::string& out, std::string_view bytes, std::FILE* messages) {
  return ReportWrite(out, WriteFileReplacing(out, bytes), messages);
}

bool ReportWrite(const std::string& out, const std::string& reason, std::FILE* messages) {
  if (reason.empty()) return true;
  std::fprintf(messages, "pelix3-export: cannot write %s: %s\n", out.c_str(), reason.c_str());
  return false;
}

}  // namespace pelix3
