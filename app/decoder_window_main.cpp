// pelix3-decoder: the main window and the event loop. The settings file is
// read from the program's own directory.
#include <QApplication>

#include "ui/form1.h"
#include "ui/operator_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Pelix-3 Telemetry Decoder"));
  pelix3::QtOperatorDialogs dialogs;
  pelix3::Form1 window(QCoreApplication::applicationDirPath(), dialogs);
  window.show();
  return QApplication::exec();
}
