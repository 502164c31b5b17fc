/*
 * Names an export after the decoded log, refuses to write over the log itself, writes the bytes
 * with WriteFileReplacing and turns the outcome into status text. IsSameFile compares device and
 * inode, so another spelling or a link still counts as the log.
 */
#include "export/export_beside_log.h"

#include <sys/stat.h>

#include "export/export_paths.h"
#include "export/file_writer.h"

namespace pelix3 {

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  if (::stat(a.c_str(), &first) != 0 || ::stat(b.c_str(), &second) != 0) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string ExportRefused(std::string_view currentFile, std::string_view extension,
                          std::string_view reason) {
  if (currentFile.empty()) return "no input file";
  return ExportPath(currentFile, extension) + " could not be written: " + std::string(reason);
}

std::string WriteExportBesideLog(std::string_view currentFile, std::string_view extension,
                                 std::string_view bytes) {
  if (currentFile.empty()) return "no input file";
  const std::string path = ExportPath(currentFile, extension);
  // A log named pass.csv gives pass.csv again as its CSV path. A path that does not exist yet
  // fails stat, so the write goes ahead.
  if (IsSameFile(path, std::string(currentFile))) {
    return ExportRefused(currentFile, extension, "it is the log itself");
  }
  const std::string failure = WriteFileReplacing(path, bytes);
  return failure.empty() ? path + " has been written"
                         : ExportRefused(currentFile, extension, failure);
}

}  // namespace pelix3
