#pragma once
// The command line of pelix3-decoder: the logs to open at start, in order,
// as File/Open would open them chosen in that order. The settings stay in
// the settings files; the command line only names logs.

#include <string>
#include <string_view>
#include <vector>

namespace pelix3 {

struct DecoderWindowOptions {
  bool help = false;
  bool version = false;
  std::vector<std::string> logPaths;
  std::string error;  // why the command line is unusable; empty when it is sound
};

// args without the program name (and without the toolkit's own options,
// which the toolkit takes out first). "--" ends the options.
DecoderWindowOptions ParseDecoderWindowArguments(const std::vector<std::string_view>& args);

// The --help text.
std::string_view DecoderWindowUsage();

}  // namespace pelix3
