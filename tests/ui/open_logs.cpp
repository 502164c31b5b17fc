// Runs File/Open once, in a window of its own, over the logs named on the
// command line (their folder, then their names), and prints every text the
// status line showed, one a line, then the frame counter. Window tests start
// it under limits that must bind one process alone, such as its address
// space.
#include <QApplication>
#include <QLineEdit>
#include <cstdio>

#include "tests/support/ui_support.h"
#include "ui/decoder_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: ui_open_logs FOLDER NAME...\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QStringList names;
  for (int i = 2; i < argc; ++i) names << QString::fromLocal8Bit(argv[i]);

  pelix3::ScriptedDialogs dialogs;
  dialogs.Choose(folder, names);
  pelix3::DecoderWindow window(folder, dialogs);
  const pelix3::WindowControls ui(window);
  QStringList shown;
  QObject::connect(ui.statusLine, &QLineEdit::textChanged,
                   [&shown](const QString& text) { shown << text; });
  window.OpenLogs();

  for (const QString& text : shown) std::printf("%s\n", text.toLocal8Bit().constData());
  std::printf("counter %s\n", ui.frameCounter->text().toLocal8Bit().constData());
  return 0;
}
