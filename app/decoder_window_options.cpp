/*
 * Reads the decoder window's command line into options and holds its usage text. Arguments are
 * taken in order, and words not starting with '-' are logs. After "--", all later words are logs.
 * The first --help, -h, --version or unknown option ends the parse.
 */
#include "app/decoder_window_options.h"

namespace pelix3 {

std::string_view DecoderWindowUsage() {
  return "usage: pelix3-decoder [LOG...]\n"
         "Opens the window; the logs given are decoded in this order, as File/Open\n"
         "decodes the files chosen there. Dropping logs on the window opens them too.\n"
         "\n"
         "  --help       show this text\n"
         "  --version    show the program's version\n"
         "  --           what follows is a log, even when it starts with '-'\n"
         "\n"
         "Settings are read from conf.ini beside the program, or, installed, from\n"
         "/etc/pelix3/conf.ini and then $XDG_CONFIG_HOME/pelix3/conf.ini\n"
         "(~/.config/pelix3/conf.ini); see pelix3-decoder(1).\n";
}

DecoderWindowOptions ParseDecoderWindowArguments(const std::vector<std::string_view>& args) {
  DecoderWindowOptions options;
  bool optionsEnded = false;
  for (const std::string_view arg : args) {
    // A lone "-" is only one character long, so it is taken as a log name.
    const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
    if (!isOption) {
      options.logPaths.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
      // Returning at once leaves later arguments unread, so --help wins even over a later unknown
      // option.
      return options;
    } else if (arg == "--version") {
      options.version = true;
      return options;
    } else {
      // The unknown option is named in the error, and the logs read before it are still kept.
      options.error = "unknown option " + std::string(arg);
      return options;
    }
  }
  return options;
}

}  // namespace pelix3
