#include "install_layout.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "files/folder_path.h"

namespace pelix3 {
namespace {

// Set by the build from the install folders, so a changed libexec folder
// keeps programs and helpers together.
constexpr const char* kHelperDirFromProgramDir = PELIX3_HELPER_DIR_FROM_PROGRAM_DIR;

}  // namespace

std::string InstalledHelperDir(const std::string& programDir) {
  return (std::filesystem::path(programDir) / kHelperDirFromProgramDir).lexically_normal();
}

bool IsInstalledProgram(const std::string& programDir) {
  if (programDir.empty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(InstalledHelperDir(programDir), error);
}

std::string DefaultImageDir(const std::string& programDir, bool installed,
                            const std::string& picturesDir) {
  const bool writable = ::access(programDir.c_str(), W_OK) == 0;
  if ((installed || !writable) && !picturesDir.empty()) return WithTrailingSlash(picturesDir);
  return WithTrailingSlash(programDir);
}

}  // namespace pelix3
