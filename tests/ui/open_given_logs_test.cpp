// Logs opened without the dialog: named on the command line or dropped on the
// window. Either way the window ends as File/Open leaves it with the same
// files chosen in the same order.
#include <QButtonGroup>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

// Everything an Open leaves in the session and on the window, as text.
QStringList WhatTheWindowShows(DecoderWindow& window) {
  const WindowControls ui(window);
  const Session& session = window.session();
  QStringList shown;
  for (const std::string& log : session.logs) shown << "log " + FromLocal(log);
  shown << "current " + FromLocal(session.currentFile)
        << QStringLiteral("frames %1").arg(session.frameTable.FrameCount())
        << QStringLiteral("selected %1").arg(session.selectedChannel);
  for (int i = 0; i < ui.fileList->count(); ++i) shown << "list " + ui.fileList->item(i)->text();
  shown << "status " + ui.statusLine->text() << "counter " + ui.frameCounter->text()
        << QStringLiteral("scroll %1 %2..%3 %4")
               .arg(ui.frameScrollBar->isEnabled())
               .arg(ui.frameScrollBar->minimum())
               .arg(ui.frameScrollBar->maximum())
               .arg(ui.frameScrollBar->value())
        << QStringLiteral("checked %1").arg(ui.channelButtonGroup->checkedId())
        << "chart " + ui.chartFrame->title();
  shown << QStringLiteral("rows %1 bars %2").arg(ui.chart->RowCount()).arg(ui.chart->ShowsBars());
  for (int row = 1; row <= ui.chart->RowCount(); ++row)
    shown << QStringLiteral("row %1 %2").arg(row).arg(ui.chart->RowLabel(row));
  for (const double value : ui.chart->Values()) shown << QStringLiteral("plotted %1").arg(value);
  for (int i = 0; i < kChannelCount; ++i)
    shown << QStringLiteral("value %1 %2").arg(i).arg(ui.valueFields[i]->text());
  shown << QStringLiteral("cursor %1").arg(window.cursor().shape());
  return shown;
}

QMimeData* Urls(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  return data;
}

QPointF Middle(const QWidget& window) {
  return {window.width() / 2.0, window.height() / 2.0};
}

// A drag of data enters the window; whether the window would take it.
bool DragEnter(DecoderWindow& window, QMimeData* data) {
  QDragEnterEvent enter(Middle(window).toPoint(), Qt::CopyAction, data, Qt::LeftButton,
                        Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  return enter.isAccepted();
}

// The drop of a drag that entered earlier; whether the window took it.
bool DropOnly(DecoderWindow& window, QMimeData* data) {
  QDropEvent drop(Middle(window), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  return drop.isAccepted();
}

// Sends a drop of data on the window; whether the window took it.
bool Drop(DecoderWindow& window, QMimeData* data) {
  const std::unique_ptr<QMimeData> owned(data);
  const QPointF at(window.width() / 2.0, window.height() / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &enter);
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &drop);
  if (enter.isAccepted() != drop.isAccepted()) return false;  // the two must agree
  return drop.isAccepted();
}

}  // namespace

class OpenGivenLogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    WriteFile(dir_.filePath("a.log"), NumberedLog("AA", 2, 10));
    WriteFile(dir_.filePath("b.log"), NumberedLog("BB", 3, 20));
    WriteFile(dir_.filePath("c.log"), NumberedLog("CC", 1, 30));
    WriteFile(dir_.filePath("empty.log"), "no frames here\n");
  }
  void init() {
    dialogs_ = ScriptedDialogs();
    viaDialog_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
    given_ = std::make_unique<DecoderWindow>(dir_.path(), givenDialogs_);
  }

  void sameAsTheDialog_data() {
    QTest::addColumn<QStringList>("names");
    QTest::newRow("one") << QStringList{"b.log"};
    QTest::newRow("three in a chosen order") << QStringList{"c.log", "a.log", "b.log"};
    QTest::newRow("one twice") << QStringList{"a.log", "a.log"};
    QTest::newRow("without frames") << QStringList{"empty.log"};
    QTest::newRow("missing") << QStringList{"a.log", "gone.log"};
  }
  // The command line's logs, and the same logs dropped, against the dialog.
  void sameAsTheDialog() {
    QFETCH(QStringList, names);
    dialogs_.Choose(dir_.path(), names);
    viaDialog_->OpenLogs();
    const QStringList expected = WhatTheWindowShows(*viaDialog_);
    QVERIFY(expected.contains("log " + dir_.filePath(names.back())));

    given_->OpenLogFiles(Paths(names));
    QCOMPARE(WhatTheWindowShows(*given_), expected);

    DecoderWindow dropped(dir_.path(), givenDialogs_);
    QList<QUrl> urls;
    for (const QString& name : names) urls << QUrl::fromLocalFile(dir_.filePath(name));
    QVERIFY(Drop(dropped, Urls(urls)));
    QTRY_COMPARE(WhatTheWindowShows(dropped), expected);
    QCOMPARE(givenDialogs_.dialogsShown, 0);
  }

  // A later Open of given logs replaces the earlier choice, as a later
  // dialog choice does; a cancelled dialog then decodes the given logs again.
  void givenLogsBecomeTheLastChoice() {
    dialogs_.Choose(dir_.path(), {"a.log", "b.log"});
    viaDialog_->OpenLogs();
    viaDialog_->OpenLogFiles(Paths({"c.log"}));
    QCOMPARE(Ui(*viaDialog_).fileList->count(), 1);
    QCOMPARE(viaDialog_->session().frameTable.FrameCount(), 1);
    viaDialog_->OpenLogs();  // cancelled
    QCOMPARE(viaDialog_->session().frameTable.FrameCount(), 1);
    QCOMPARE(Ui(*viaDialog_).valueFields[19]->text(), QStringLiteral("30"));
  }

  // Only local files are opened, in the order given; a drop with none is
  // refused and leaves everything as it was.
  void onlyLocalFilesAreDropped() {
    given_->OpenLogFiles(Paths({"c.log"}));
    const QStringList before = WhatTheWindowShows(*given_);
    QVERIFY(!Drop(*given_, Urls({QUrl("https://example.org/a.log")})));
    auto* text = new QMimeData;
    text->setText(dir_.filePath("a.log"));
    QVERIFY(!Drop(*given_, text));
    QCoreApplication::processEvents();
    QCOMPARE(WhatTheWindowShows(*given_), before);

    QVERIFY(Drop(*given_, Urls({QUrl("https://example.org/x.log"),
                                QUrl::fromLocalFile(dir_.filePath("b.log")),
                                QUrl::fromLocalFile(dir_.filePath("a.log"))})));
    QTRY_COMPARE(Ui(*given_).fileList->count(), 2);
    QCOMPARE(FromLocal(given_->session().logs.front()), dir_.filePath("b.log"));
    QCOMPARE(given_->session().frameTable.FrameCount(), 5);
  }

  // While File/Open lets events run between files, a drop is refused as a
  // second File/Open is, also one whose drag came in before the Open began:
  // the running command ends as if nothing was dropped.
  void dropDuringAnOpenIsRefused_data() {
    QTest::addColumn<bool>("enteredBefore");
    QTest::newRow("dragged in meanwhile") << false;
    QTest::newRow("dragged in before") << true;
  }
  void dropDuringAnOpenIsRefused() {
    QFETCH(bool, enteredBefore);
    dialogs_.Choose(dir_.path(), {"a.log", "b.log"});
    const std::unique_ptr<QMimeData> dropped(Urls({QUrl::fromLocalFile(dir_.filePath("c.log"))}));
    if (enteredBefore) QVERIFY(DragEnter(*viaDialog_, dropped.get()));
    bool taken = true;
    QTimer::singleShot(0, viaDialog_.get(), [&] {
      taken = enteredBefore
                  ? DropOnly(*viaDialog_, dropped.get())
                  : Drop(*viaDialog_, Urls({QUrl::fromLocalFile(dir_.filePath("c.log"))}));
    });
    viaDialog_->OpenLogs();
    QVERIFY(!taken);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCOMPARE(viaDialog_->session().frameTable.FrameCount(), 5);
    QCOMPARE(FromLocal(viaDialog_->session().currentFile), dir_.filePath("b.log"));
  }

  // A drag that came in before File/Exit is refused at the drop.
  void dropAfterExitIsRefused() {
    const std::unique_ptr<QMimeData> dropped(Urls({QUrl::fromLocalFile(dir_.filePath("c.log"))}));
    QVERIFY(DragEnter(*given_, dropped.get()));
    given_->Exit();
    QVERIFY(!DropOnly(*given_, dropped.get()));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCOMPARE(given_->session().frameTable.FrameCount(), 0);
  }

 private:
  std::vector<std::string> Paths(const QStringList& names) const {
    std::vector<std::string> paths;
    for (const QString& name : names) paths.push_back(LocalPath(dir_.filePath(name)));
    return paths;
  }

  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
  ScriptedDialogs givenDialogs_;
  std::unique_ptr<DecoderWindow> viaDialog_;
  std::unique_ptr<DecoderWindow> given_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::OpenGivenLogsTest)
#include "open_given_logs_test.moc"
