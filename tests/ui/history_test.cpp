// The mission archive seen from the window: every log opened is kept in it
// without the window waiting, a failing archive is a note in the status line,
// and a pass opened from the History window shows what File/Open of its log
// showed, also once the log is gone.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "archive/mission_archive.h"
#include "archive/pass_record.h"
#include "tests/support/numbered_frames.h"
#include "tests/support/ui_support.h"
#include "ui/archive_keeper.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/history_chart.h"
#include "ui/history_window.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

// A log of count frames labelled prefix + number; all frames carry obt as
// their on-board time and channel 19 counts from first on.
std::string PassLog(const char* prefix, int count, int first, uint32_t obt) {
  return "pass header\n" + NumberedFrames(prefix, 1, count, [&](int number, RawFields& fields) {
           fields[19] = static_cast<uint32_t>(first + number - 1);
           fields[static_cast<size_t>(ObtTimeChannel())] = obt;
         });
}

// What the window shows of its frames after an Open.
QStringList FramesShown(DecoderWindow& window) {
  const WindowControls ui(window);
  QStringList shown{FromLocal(window.session().currentFile), ui.statusLine->text(),
                    ui.frameCounter->text(), ui.chartFrame->title(),
                    QString::number(ui.frameScrollBar->maximum())};
  for (int row = 1; row <= ui.chart->RowCount(); ++row)
    shown << ui.chart->RowLabel(row) + " " + QString::number(ui.chart->Values()[row - 1]);
  for (const QLineEdit* field : ui.valueFields) shown << field->text();
  return shown;
}

std::vector<PassSummary> PassesIn(const QString& archivePath) {
  auto opened = MissionArchive::Open(LocalPath(archivePath), ArchiveAccess::ReadOnly);
  if (!opened.archive) return {};
  return opened.archive->Passes();
}

}  // namespace

class HistoryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    WriteFile(dir_.filePath("a.log"), PassLog("AA", 5, 10, 1000));
    WriteFile(dir_.filePath("b.log"), PassLog("BB", 3, 20, 90000));
  }
  void init() {
    data_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", data_->path().toLocal8Bit());
    QFile::remove(dir_.filePath("conf.ini"));
  }

  // Without ARCHIVE the logs go into the user's data folder, once the window
  // has shown them.
  void openedLogIsKept() {
    DecoderWindow window(dir_.path(), dialogs_);
    QSignalSpy added(&window.archiveKeeper(), &ArchiveKeeper::Added);
    window.OpenLogFiles({LocalPath(dir_.filePath("a.log"))});
    QCOMPARE(Ui(window).frameCounter->text(), QStringLiteral("#1 / 5"));
    QVERIFY(added.wait());
    QCOMPARE(added.front().front().toString(), QString());
    const auto passes = PassesIn(data_->filePath("pelix3/mission.sqlite"));
    QCOMPARE(passes.size(), size_t{1});
    QCOMPARE(FromLocal(passes[0].logPath), dir_.filePath("a.log"));
    QCOMPARE(passes[0].frameCount, int64_t{5});
    QCOMPARE(Ui(window).statusLine->text(), dir_.filePath("a.log"));
    window.ShowHistory();
    QCOMPARE(window.historyWindow()->Note()->text(),
             "1 pass in " + data_->filePath("pelix3/mission.sqlite"));
  }

  void archiveOffKeepsNothing() {
    WriteFile(dir_.filePath("conf.ini"), "ARCHIVE=off\n");
    DecoderWindow window(dir_.path(), dialogs_);
    QCOMPARE(window.archiveKeeper().ArchivePath(), std::string());
    QSignalSpy added(&window.archiveKeeper(), &ArchiveKeeper::Added);
    window.OpenLogFiles({LocalPath(dir_.filePath("a.log"))});
    QVERIFY(!added.wait(300));
    QVERIFY(QDir(data_->path()).isEmpty());
  }

  void failingArchiveIsANote_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("reason");  // part of the note
    QTest::newRow("not an archive") << "ARCHIVE=garbage.sqlite\n"
                                    << "garbage.sqlite";
    QTest::newRow("folder that cannot be made") << "ARCHIVE=plain/m.sqlite\n"
                                                << "plain";
  }
  // The window shows the log as always and goes on working; the archive's
  // file is left as it was.
  void failingArchiveIsANote() {
    QFETCH(QString, settings);
    QFETCH(QString, reason);
    WriteFile(dir_.filePath("garbage.sqlite"), std::string(8192, 'x'));
    WriteFile(dir_.filePath("plain"), "a file, not a folder");
    WriteFile(dir_.filePath("conf.ini"), settings.toStdString());
    DecoderWindow window(dir_.path(), dialogs_);
    QSignalSpy added(&window.archiveKeeper(), &ArchiveKeeper::Added);
    window.OpenLogFiles({LocalPath(dir_.filePath("a.log"))});
    QVERIFY(added.wait());
    const QString status = Ui(window).statusLine->text();
    QVERIFY2(status.startsWith(dir_.filePath("a.log") + " - not kept in the archive: ") &&
                 status.contains(reason),
             qPrintable(status));
    QVERIFY(dialogs_.messages.isEmpty());
    QCOMPARE(ReadBytes(dir_.filePath("garbage.sqlite")), QByteArray(8192, 'x'));
    Ui(window).frameScrollBar->setValue(3);
    QCOMPARE(Ui(window).frameCounter->text(), QStringLiteral("#3 / 5"));
  }

  void passOpensAsItsLog_data() {
    QTest::addColumn<bool>("fromChart");
    QTest::addColumn<bool>("logGone");
    QTest::newRow("list row") << false << false;
    QTest::newRow("chart") << true << false;
    QTest::newRow("list row, log gone") << false << true;
    QTest::newRow("chart, log gone") << true << true;
  }
  // A pass opened from the History window shows the frames, counter, chart
  // and status line of File/Open of its log, and its CSV is the log's.
  void passOpensAsItsLog() {
    QFETCH(bool, fromChart);
    QFETCH(bool, logGone);
    const QString log = dir_.filePath("gone.log");
    const QString csv = dir_.filePath("gone.csv");
    WriteFile(log, PassLog("GG", 7, 40, 50000));
    DecoderWindow window(dir_.path(), dialogs_);
    window.show();
    QSignalSpy added(&window.archiveKeeper(), &ArchiveKeeper::Added);
    window.OpenLogFiles({LocalPath(log)});
    QVERIFY(added.wait());
    const QStringList expected = FramesShown(window);
    Ui(window).writeCsvItem->trigger();
    const QByteArray expectedCsv = ReadBytes(csv);
    QVERIFY(!expectedCsv.isEmpty());
    QFile::remove(csv);
    window.OpenLogFiles({LocalPath(dir_.filePath("b.log")), LocalPath(dir_.filePath("a.log"))});
    QVERIFY(added.wait());
    if (logGone) QVERIFY(QFile::remove(log));

    window.ShowHistory();
    HistoryWindow& history = *window.historyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    QCOMPARE(history.Channel(), 33);  // the main window's
    QCOMPARE(history.PassList()->model()->rowCount(), 3);
    if (fromChart) {
      HistoryChart& chart = *history.Chart();
      QTRY_COMPARE(chart.Buckets().size(), size_t{3});
      // Time order: a (1000 s), gone (50000 s), b (90000 s).
      const QPoint at = chart.MeanPoint(1).toPoint();
      QTest::mouseMove(&chart, at);
      QVERIFY2(chart.ReadOut(1).contains(log), qPrintable(chart.ReadOut(1)));
      QTest::mouseClick(&chart, Qt::LeftButton, {}, at);
    } else {
      QTableView& list = *history.PassList();
      const QRect row = list.visualRect(list.model()->index(1, 2));
      QCOMPARE(list.model()->index(1, 2).data().toString(), log);
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row.center());
    }
    QCOMPARE(FramesShown(window), expected);
    Ui(window).writeCsvItem->trigger();
    QCOMPARE(ReadBytes(csv), expectedCsv);
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<QTemporaryDir> data_;
  ScriptedDialogs dialogs_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::HistoryTest)
#include "history_test.moc"
