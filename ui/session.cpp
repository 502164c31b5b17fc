/*
 * Gives the session's starting snapshot prefix: a program directory "/opt/p" becomes "/opt/p/",
 * while a configured directory stays exactly as written.
 */
#include "ui/session.h"

namespace pelix3 {

std::string StartImageDir(std::string_view programDirectory, const Configuration& configuration) {
  if (configuration.imageDir) return *configuration.imageDir;
  std::string dir(programDirectory);
  if (!dir.ends_with('/')) dir += '/';
  return dir;
}

}  // namespace pelix3
