// pelix3-decoder: the main window and the event loop. The settings come
// from the settings files (config/start_settings.h); the command line names
// only logs to open at start. Exit codes: 0, or 2 for a usage error, which
// opens no window.
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/decoder_window_options.h"
#include "pelix3/version.h"
#include "ui/decoder_window.h"
#include "ui/operator_dialogs.h"

namespace {

pelix3::DecoderWindowOptions Parse(int argc, char** argv) {
  return pelix3::ParseDecoderWindowArguments(std::vector<std::string_view>(argv + 1, argv + argc));
}

// The exit code of a run that ends before any window: --help, --version or
// a usage error; none when the window is to open.
std::optional<int> Answer(const pelix3::DecoderWindowOptions& options) {
  if (options.help) {
    std::fputs(pelix3::DecoderWindowUsage().data(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("pelix3-decoder %.*s\n", static_cast<int>(pelix3::kProgramVersion.size()),
                pelix3::kProgramVersion.data());
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "pelix3-decoder: %s\n%s", options.error.c_str(),
                 pelix3::DecoderWindowUsage().data());
    return 2;
  }
  return std::nullopt;
}

// The toolkit's own options, which it takes out of the command line when it
// starts (with one dash or two); those in the second list take a value.
constexpr std::array<std::string_view, 8> kToolkitFlags = {
    "reverse", "widgetcount", "nograb",        "dograb",
    "sync",    "testability", "qmljsdebugger", "nocrashhandler"};
constexpr std::array<std::string_view, 15> kToolkitOptionsWithValue = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "name",   "visual"};

bool IsIn(std::string_view word, const auto& list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// The command line without the toolkit's options, read before the toolkit
// starts: a usage error then needs no display.
pelix3::DecoderWindowOptions ParseWithoutToolkit(int argc, char** argv) {
  std::vector<std::string_view> ours;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--") {
      ours.insert(ours.end(), argv + i, argv + argc);
      break;
    }
    std::string_view word = arg.substr(0, arg.find('='));
    const size_t dashes = word.starts_with("--") ? 2 : word.starts_with("-") ? 1 : 0;
    word.remove_prefix(dashes);
    if (dashes > 0 && IsIn(word, kToolkitOptionsWithValue)) {
      if (arg.find('=') == arg.npos) ++i;  // its value follows
    } else if (dashes == 0 || !IsIn(word, kToolkitFlags)) {
      ours.push_back(arg);
    }
  }
  return pelix3::ParseDecoderWindowArguments(ours);
}

// A log named relative to the current folder becomes the full path the
// open dialog would have given ("." and ".." taken out as written).
std::string FullPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.lexically_normal().string();
}

}  // namespace

int main(int argc, char* argv[]) {
  // --help, --version and usage errors need no display, so they are answered
  // before the toolkit starts; it then takes out its own options (-platform
  // ...) and the rest is read again.
  if (const std::optional<int> exitCode = Answer(ParseWithoutToolkit(argc, argv))) return *exitCode;
  QApplication application(argc, argv);
  const pelix3::DecoderWindowOptions options = Parse(argc, argv);
  if (const std::optional<int> exitCode = Answer(options)) return *exitCode;
  std::vector<std::string> logs;
  for (const std::string& path : options.logPaths) logs.push_back(FullPath(path));

  QApplication::setApplicationName(QStringLiteral("Pelix-3 Telemetry Decoder"));
  pelix3::QtOperatorDialogs dialogs;
  pelix3::DecoderWindow window(QCoreApplication::applicationDirPath(), dialogs);
  window.show();
  // Opened from the event loop, as a menu command would be, so that the
  // window is on screen and can be closed while the logs are decoded.
  if (!logs.empty())
    QTimer::singleShot(0, &window, [&window, &logs] { window.OpenLogFiles(logs); });
  return QApplication::exec();
}
