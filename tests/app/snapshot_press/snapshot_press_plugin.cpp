// A toolkit input plugin for checking an installed pelix3-decoder from
// outside: loaded into the program through QT_QPA_GENERIC_PLUGINS, it waits
// until the main window shows decoded frames, presses the snapshot button
// as an operator would, prints the status line on standard output and
// closes the window (and any message box, after naming it on standard
// error). The program itself knows nothing of it.
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "ui/control_names.h"

namespace pelix3 {
namespace {

QWidget* MainWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(ControlName::kWindow) && widget->isVisible())
      return widget;
  }
  return nullptr;
}

class SnapshotPress : public QObject {
 public:
  SnapshotPress() {
    connect(&timer_, &QTimer::timeout, this, &SnapshotPress::Look);
    timer_.start(50);
    connect(&boxTimer_, &QTimer::timeout, this, &SnapshotPress::CloseMessageBox);
    boxTimer_.start(50);
  }

 private:
  // A message box (the converter missing) would wait for a person: say
  // what it says and close it. A timer of its own, as the press below waits
  // inside the first timer's call while the box is open.
  void CloseMessageBox() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::fprintf(stderr, "snapshot press: message box \"%s\"\n", qPrintable(box->text()));
      box->close();
    }
  }

  void Look() {
    if (pressed_) return;
    QWidget* window = MainWindow();
    if (window == nullptr) return;
    const auto* counter = window->findChild<QLineEdit*>(ControlName::kFrameCounter);
    auto* button = window->findChild<QPushButton*>(ControlName::kSnapshotButton);
    const auto* status = window->findChild<QLineEdit*>(ControlName::kStatusLine);
    if (counter == nullptr || button == nullptr || status == nullptr) {
      std::fputs("snapshot press: the window's controls were not found\n", stderr);
      QCoreApplication::exit(3);
      return;
    }
    // The frame counter is written once the log has been decoded.
    if (counter->text().isEmpty() || window->cursor().shape() == Qt::WaitCursor) return;
    pressed_ = true;
    button->click();
    std::printf("%s\n", status->text().toLocal8Bit().constData());
    std::fflush(stdout);
    window->close();
  }

  QTimer timer_;
  QTimer boxTimer_;
  bool pressed_ = false;
};

class SnapshotPressPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "snapshot_press.json")

 public:
  QObject* create(const QString&, const QString&) override { return new SnapshotPress; }
};

}  // namespace
}  // namespace pelix3

#include "snapshot_press_plugin.moc"
