// The Info window (one at a time, no owner) and File/Exit.
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "tests/support/ui_support.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"
#include "ui/info_window.h"

namespace pelix3 {
namespace {

// Counts visible top-level Info windows; one that was closed but not yet deleted is hidden and so
// does not count.
int InfoWindowCount() {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<InfoWindow*>(widget) != nullptr && widget->isVisible()) ++count;
  }
  return count;
}

// The Info window's label of that design name, or nullptr.
QLabel* InfoLabel(const InfoWindow* info, const char* name) {
  // findChild searches all descendants by object name, so a label nested inside a frame is still
  // found.
  return info->findChild<QLabel*>(QString::fromLatin1(name));
}

}  // namespace

class InfoAndExitTest : public QObject {
  Q_OBJECT

 private slots:
  void infoShowsItsTexts() {
    DecoderWindow window(dir_.path(), dialogs_);
    Ui(window).infoItem->trigger();
    InfoWindow* info = window.infoWindow();
    QVERIFY(info != nullptr && info->isVisible());
    // No parent widget means the Info window is its own top-level window rather than a child of
    // the main window.
    QCOMPARE(info->parentWidget(), nullptr);
    QVERIFY(!info->isModal());
    QCOMPARE(info->windowTitle(), QStringLiteral("Info"));
    QCOMPARE(info->size(), QSize(547, 312));
    const struct {
      const char* name;
      QString text;
    } texts[] = {
        {InfoControlName::kTitle, QStringLiteral("Pelix-3 Telemetry Decoder")},
        {InfoControlName::kBeta, QStringLiteral("BETA Relase")},
        {InfoControlName::kCallSign, QStringLiteral("QX9ZZ")},
        {InfoControlName::kVersion, QStringLiteral("Version 0.35    (2 August 2014)")},
    };
    // QVERIFY2 reports the missing label's design name, so a failure points at the control rather
    // than at the loop.
    for (const auto& [name, text] : texts) {
      const QLabel* label = InfoLabel(info, name);
      QVERIFY2(label != nullptr, name);
      QCOMPARE(label->text(), text);
    }
    const QLabel* disclaimerLabel = InfoLabel(info, InfoControlName::kDisclaimer);
    QVERIFY(disclaimerLabel != nullptr);
    const QString disclaimer = disclaimerLabel->text();
    QCOMPARE(disclaimer.size(), 485);
    // A text that equals its upper-case form has no lower-case letters, so this checks the
    // disclaimer is written all in capitals.
    QCOMPARE(disclaimer, disclaimer.toUpper());
    QVERIFY(disclaimer.contains("WARRANTY") && disclaimer.contains("LIABILITY"));
    const QLabel* image = InfoLabel(info, InfoControlName::kPicture);
    QVERIFY(image != nullptr);
    QCOMPARE(image->pixmap().size(), QSize(293, 267));
    // The negative y places the picture's top 8 pixels above the label's parent.
    QCOMPARE(image->pos(), QPoint(256, -8));
    // White ground in the corners, the drawing in the middle.
    const QImage picture = image->pixmap().toImage();
    // (292, 266) is the last pixel of the 293 by 267 picture; (146, 150) lies near its middle.
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(292, 266), QColor(Qt::white));
    QVERIFY(picture.pixelColor(146, 150) != QColor(Qt::white));
  }

  void infoTwiceIsOneWindowBroughtToFront() {
    DecoderWindow window(dir_.path(), dialogs_);
    window.show();
    Ui(window).infoItem->trigger();
    InfoWindow* first = window.infoWindow();
    window.activateWindow();
    // Window activation arrives asynchronously, so QTRY_COMPARE polls until the main window is
    // active before Info is chosen again.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    Ui(window).infoItem->trigger();
    QCOMPARE(window.infoWindow(), first);
    QTRY_COMPARE(QApplication::activeWindow(), first);
    QCOMPARE(InfoWindowCount(), 1);
  }

  void infoAgainAfterClosingIsANewWindow() {
    DecoderWindow window(dir_.path(), dialogs_);
    Ui(window).infoItem->trigger();
    QPointer<InfoWindow> first = window.infoWindow();
    first->close();
    // Deletion is deferred, so DeferredDelete events are delivered here without running an event
    // loop; only then can the QPointer be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    QCOMPARE(window.infoWindow(), nullptr);
    Ui(window).infoItem->trigger();
    QVERIFY(window.infoWindow() != nullptr);
    const QLabel* version = InfoLabel(window.infoWindow(), InfoControlName::kVersion);
    QVERIFY(version != nullptr);
    QCOMPARE(version->text(), QStringLiteral("Version 0.35    (2 August 2014)"));
    QCOMPARE(InfoWindowCount(), 1);
  }

  // Exit stops the running event loop at once and closes both windows.
  void exitEndsTheProgram() {
    DecoderWindow window(dir_.path(), dialogs_);
    window.show();
    Ui(window).infoItem->trigger();
    QPointer<InfoWindow> info = window.infoWindow();
    QEventLoop loop;
    // The zero timer fires only once loop.exec() is running; the 5000 ms timer ends the loop with
    // 99, so an Exit that does nothing fails the compare instead of hanging the test.
    QTimer::singleShot(0, Ui(window).exitItem, &QAction::trigger);
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); });
    QCOMPARE(loop.exec(), 0);
    QVERIFY(!window.isVisible());
    // The Info window may be deleted or only hidden; either is accepted.
    QVERIFY(info.isNull() || !info->isVisible());
  }

  // Exit chosen while files are opened: no further file is decoded. (Last:
  // the application stays in its exiting state.)
  void exitDuringOpenStopsDecoding() {
    WriteFile(dir_.filePath("a.log"), FrameLineWith("AA001", RawFields{}) + "\n");
    dialogs_.Choose(dir_.path(), {"a.log", "a.log"});
    DecoderWindow window(dir_.path(), dialogs_);
    // Exit fires from inside OpenLogs once it processes events; the file holds one frame, so a
    // count of 0 shows not even the first file was decoded.
    QTimer::singleShot(0, Ui(window).exitItem, &QAction::trigger);
    window.OpenLogs();
    QCOMPARE(window.session().frameTable.FrameCount(), 0);
  }

 private:
  // QtTest runs every slot on one test object, so this folder and the scripted dialogs are shared
  // by all tests.
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::InfoAndExitTest)
#include "info_and_exit_test.moc"
