// pelix3-loggen: writes a synthetic downlink log for tests, benchmarks and
// the sample log. Exit codes: 0 written, 1 the output could not be written,
// 2 a usage error.

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "devtools/log_generator.h"
#include "export/file_writer.h"

namespace {

constexpr std::string_view kUsage =
    "usage: pelix3-loggen [options]\n"
    "Writes a synthetic Pelix-3 downlink log; the same options give the same bytes.\n"
    "  --frames N       telemetry frame lines (default 40)\n"
    "  --seed N         seed of the simulated pass and its noise (default 1)\n"
    "  --spaced         a space between the hex bytes of each line\n"
    "  --crlf           CR LF line ends instead of LF\n"
    "  --other-lines N  lines that are not frames: a header line, then beacon lines\n"
    "  --short N        frames whose payload is cut short (at most --frames)\n"
    "  --output FILE    write FILE, replacing it whole, instead of standard output\n"
    "  --help           show this text\n";

// The whole text must be one number: from_chars stops at the first non-digit, so "12x" leaves end
// short and fails. A leading '+' fails too, and so does a value out of the type's range. A '-'
// parses for the signed counts but is then rejected by number >= 0.
template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() && number >= 0;
}

// Prints the message and the help hint to standard error and returns exit code 2, so each caller
// can return its result straight from main.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "pelix3-loggen: %s\nTry 'pelix3-loggen --help'.\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  pelix3::LogOptions options;
  std::string output;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      // kUsage views a string literal, so data() is NUL-terminated and fputs stops at its end.
      std::fputs(kUsage.data(), stdout);
      return 0;
    }
    if (arg == "--spaced") {
      options.spaced = true;
      continue;
    }
    if (arg == "--crlf") {
      options.crlf = true;
      continue;
    }
    // Any other argument must be a value-taking option whose value is the next argument, which the
    // ++i below consumes. A repeated option simply overwrites the earlier value.
    const bool takesValue = arg == "--frames" || arg == "--seed" || arg == "--other-lines" ||
                            arg == "--short" || arg == "--output";
    if (!takesValue) return UsageError("unknown option: " + std::string(arg));
    if (i + 1 >= argc) return UsageError("missing value after " + std::string(arg));
    const std::string_view value = argv[++i];
    // For --output the value is stored first, and it is valid only if non-empty, so "--output ''"
    // is a usage error. An empty output therefore only ever means standard output.
    const bool valid = arg == "--frames"        ? ParseNumber(value, options.frameCount)
                       : arg == "--seed"        ? ParseNumber(value, options.seed)
                       : arg == "--other-lines" ? ParseNumber(value, options.otherLineCount)
                       : arg == "--short"       ? ParseNumber(value, options.shortFrameCount)
                                                : !(output = value).empty();
    if (!valid) return UsageError("bad value for " + std::string(arg) + ": " + std::string(value));
  }
  // Checked after the loop, so "--short 5 --frames 3" and "--frames 3 --short 5" both fail the
  // same way.
  if (options.shortFrameCount > options.frameCount) return UsageError("--short exceeds --frames");

  const std::string log = pelix3::GenerateLog(options);
  if (output.empty()) {
    // The flush is checked too, so an error that shows only when buffered bytes leave also gives
    // exit code 1.
    if (std::fwrite(log.data(), 1, log.size(), stdout) != log.size() || std::fflush(stdout) != 0) {
      std::fputs("pelix3-loggen: cannot write standard output\n", stderr);
      return 1;
    }
    return 0;
  }
  // An empty reason means the file was written.
  const std::string reason = pelix3::WriteFileReplacing(output, log);
  if (!reason.empty()) {
    std::fprintf(stderr, "pelix3-loggen: cannot write %s: %s\n", output.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
