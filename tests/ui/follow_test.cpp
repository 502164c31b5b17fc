// File/Follow and F5 on the real window while a writer appends to the log in
// steps: whole lines, a half line and the rest of it, a log that shrinks or
// disappears and comes back. The follower's time is a manual clock: a
// test moves it on by hand, so nothing waits for real seconds.
#include <QAction>
#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "tests/support/numbered_frames.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

// Long enough for a change to be noticed and reloaded.
constexpr int kReloadDueMs = 1000;
// Generous, for a command queued on the event loop, which comes at once.
constexpr int kWaitMs = 15000;

// Frame lines labelled prefix + number, numbers first..first+count-1, each
// carrying its number in channel 19.
std::string Frames(const char* prefix, int first, int count) {
  return NumberedFrames(prefix, first, count, [](int number, RawFields& fields) {
    fields[19] = static_cast<uint32_t>(number);
  });
}

// Appends text as a receiver does at the clock's time now.
void Append(const QString& path, std::string_view text, const ManualClock& clock) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::Append));
  QCOMPARE(file.write(text.data(), static_cast<qint64>(text.size())),
           static_cast<qint64>(text.size()));
  QVERIFY(file.flush());  // the time set below is the last the file gets
  QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(clock.NowMs()),
                           QFileDevice::FileModificationTime));
}

}  // namespace

class FollowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }
  void init() {
    QVERIFY(dir_.isValid());
    log_ = WriteFile(dir_.filePath("pass.log"), "pass header\n" + Frames("AA", 1, 3));
    dialogs_ = ScriptedDialogs();
    dialogs_.Choose(dir_.path(), {"pass.log"});
    clock_ = std::make_unique<ManualClock>();
    window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_, *clock_);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->OpenLogs();
    QCOMPARE(Count(), 3);
    follow_ = window_->findChild<QAction*>(ControlName::kFollowItem);
    QVERIFY(follow_ != nullptr);
  }
  void cleanup() {
    window_.reset();
    clock_.reset();
  }

  void followItemSitsBetweenOpenAndExitAndStartsOff() {
    const QMenu* fileMenu = window_->findChild<QMenu*>(ControlName::kFileMenu);
    QVERIFY(fileMenu != nullptr);
    const QList<QAction*> items = fileMenu->actions();
    const qsizetype open = items.indexOf(Ui(*window_).openItem);
    QCOMPARE(items.value(open + 1), follow_);
    const QAction* reload = items.value(open + 2);
    QCOMPARE(reload->objectName(), QString::fromLatin1(ControlName::kReloadItem));
    QCOMPARE(reload->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(items.indexOf(Ui(*window_).exitItem) > open + 2);
    QCOMPARE(follow_->text(), QStringLiteral("Follow"));
    QVERIFY(follow_->isCheckable());
    QVERIFY(!follow_->isChecked());
  }

  // The operator watches the newest frame of channel 28, then steps back.
  void followsAWriterInSteps() {
    const WindowControls ui = Ui(*window_);
    ui.channelButtons[28]->click();
    ui.frameScrollBar->setValue(3);
    follow_->trigger();
    QVERIFY(follow_->isChecked());

    // Whole lines: the bar on the last frame moves to the new last frame.
    Append(log_, Frames("AA", 4, 2), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 5);
    QCOMPARE(ui.frameScrollBar->value(), 5);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#5 / 5"));
    QCOMPARE(ui.chart->MarkedRow(), 5);
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("5"));
    ExpectChannel28Over(5);
    QVERIFY2(QRegularExpression(QRegularExpression::escape(log_) +
                                QStringLiteral(": 5 frames, \\+2 at \\d\\d:\\d\\d:\\d\\d$"))
                 .match(ui.statusLine->text())
                 .hasMatch(),
             qPrintable(ui.statusLine->text()));

    // A whole line and half of the next in one write: the half waits. The
    // bar, off the last frame, stays where it is.
    ui.frameScrollBar->setValue(2);
    const std::string next = Frames("AA", 6, 2);
    const size_t half = next.size() * 3 / 4;  // past the sixth line's end
    Append(log_, next.substr(0, half), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 6);
    clock_->Advance(60 * kReloadDueMs);  // however long the writer pauses
    QCOMPARE(Count(), 6);
    QCOMPARE(ui.frameScrollBar->value(), 2);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#2 / 6"));
    QCOMPARE(ui.chart->MarkedRow(), 2);
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("2"));
    ExpectChannel28Over(6);

    // The rest of it, with its line feed.
    Append(log_, next.substr(half), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 7);
    QCOMPARE(ui.chart->RowLabel(7), QStringLiteral("AA007"));
    QCOMPARE(ui.frameScrollBar->value(), 2);
    ExpectChannel28Over(7);
  }

  // A reload keeps the chart's zoom and pan; a view of the newest frame
  // slides on to the newest, the whole pass stays whole. Follow and F5 alike.
  void theChartKeepsItsViewOverAReload_data() {
    QTest::addColumn<bool>("following");
    QTest::addColumn<QCPRange>("before");
    QTest::addColumn<QCPRange>("after");
    QTest::newRow("a stretch") << true << QCPRange(5.5, 15.5) << QCPRange(5.5, 15.5);
    QTest::newRow("the newest") << true << QCPRange(20.5, 30.5) << QCPRange(25.5, 35.5);
    QTest::newRow("the newest, half a row in")
        << true << QCPRange(19.8, 30) << QCPRange(25.3, 35.5);
    QTest::newRow("every frame") << true << QCPRange(0.5, 30.5) << QCPRange(0.5, 35.5);
    QTest::newRow("F5: a stretch") << false << QCPRange(5.5, 15.5) << QCPRange(5.5, 15.5);
    QTest::newRow("F5: the newest") << false << QCPRange(20.5, 30.5) << QCPRange(25.5, 35.5);
  }
  void theChartKeepsItsViewOverAReload() {
    QFETCH(bool, following);
    QFETCH(QCPRange, before);
    QFETCH(QCPRange, after);
    const WindowControls ui = Ui(*window_);
    Append(log_, Frames("AA", 4, 27), *clock_);
    window_->ReloadOnce();
    QCOMPARE(Count(), 30);
    if (following) follow_->trigger();
    ui.chart->xAxis->setRange(before);
    Append(log_, Frames("AA", 31, 5), *clock_);
    if (following)
      clock_->Advance(kReloadDueMs);
    else
      window_->ReloadOnce();
    QCOMPARE(Count(), 35);
    QCOMPARE(ui.chart->RowCount(), 35);
    const QCPRange shown = ui.chart->xAxis->range();
    QVERIFY2(qAbs(shown.lower - after.lower) < 1e-9 && qAbs(shown.upper - after.upper) < 1e-9,
             qPrintable(QStringLiteral("%1-%2").arg(shown.lower).arg(shown.upper)));
  }

  // A log that is deleted, truncated or replaced by a shorter file keeps the
  // frames last read from it, and says so; once it grows again it is read
  // from its start.
  void aLogThatShrinksKeepsItsFramesUntilItGrows_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("why");
    QTest::newRow("deleted") << "delete"
                             << "vanished";
    QTest::newRow("truncated") << "truncate"
                               << "shrank";
    QTest::newRow("replaced by a shorter file") << "replace"
                                                << "shrank";
  }
  void aLogThatShrinksKeepsItsFramesUntilItGrows() {
    QFETCH(QString, change);
    QFETCH(QString, why);
    const WindowControls ui = Ui(*window_);
    follow_->trigger();
    ui.frameScrollBar->setValue(2);
    if (change == "delete") {
      QVERIFY(QFile::remove(log_));
    } else if (change == "truncate") {
      QFile file(log_);
      QVERIFY(file.resize(0));
    } else {
      WriteFile(dir_.filePath("pass.new"), Frames("ZZ", 1, 1));
      QVERIFY(QFile::remove(log_));
      QVERIFY(QFile::rename(dir_.filePath("pass.new"), log_));
    }
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 3);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#2 / 3"));
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("2"));
    QVERIFY2(
        ui.statusLine->text().startsWith(
            log_ + u' ' + why + QStringLiteral("; showing the last frames read: 3 frames at ")),
        qPrintable(ui.statusLine->text()));
    clock_->Advance(10 * kReloadDueMs);  // nothing more happens: still kept
    QCOMPARE(Count(), 3);

    // The writer starts anew: the log is read from its start.
    Append(log_, Frames("ZZ", change == "replace" ? 2 : 1, 2), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(ui.chart->RowLabel(1), QStringLiteral("ZZ001"));
    QCOMPARE(Count(), change == "replace" ? 3 : 2);
    QVERIFY2(ui.statusLine->text().startsWith(log_ + QStringLiteral(": %1 frames, ").arg(Count())),
             qPrintable(ui.statusLine->text()));
  }

  // A log whose last line never gets its line feed never has it decoded
  // while followed, F5 included; the line is read with its line feed.
  void anUnendedLastLineWaitsForItsLineFeed() {
    follow_->trigger();
    const std::string line = Frames("AA", 4, 1);
    Append(log_, line.substr(0, line.size() - 1), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 3);
    clock_->Advance(600 * kReloadDueMs);
    QTest::keyClick(window_.get(), Qt::Key_F5);
    QCOMPARE(Count(), 3);
    Append(log_, "\n", *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 4);
    QCOMPARE(Ui(*window_).chart->RowLabel(4), QStringLiteral("AA004"));
  }

  void followOffMeansNoReloadAndF5ReloadsOnce() {
    const WindowControls ui = Ui(*window_);
    ui.channelButtons[28]->click();
    Append(log_, Frames("AA", 4, 2), *clock_);
    clock_->Advance(1500);
    QCOMPARE(Count(), 3);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#1 / 3"));

    QTest::keyClick(window_.get(), Qt::Key_F5);
    QCOMPARE(Count(), 5);
    QCOMPARE(ui.frameScrollBar->value(), 1);  // it stood on the first of three
    ExpectChannel28Over(5);

    // Turning Follow on brings in at once what arrived meanwhile.
    Append(log_, Frames("AA", 6, 1), *clock_);
    follow_->trigger();
    QCOMPARE(Count(), 6);
    // And off again: nothing more.
    follow_->trigger();
    QVERIFY(!follow_->isChecked());
    Append(log_, Frames("AA", 7, 1), *clock_);
    clock_->Advance(1500);
    QCOMPARE(Count(), 6);
  }

  // A reload lets no waiting command run in its middle: one queued before
  // F5 runs after it and finds every frame read again.
  void aReloadRunsNoCommandHalfWay() {
    Append(log_, Frames("AA", 4, 2), *clock_);
    int32_t countSeen = -1;
    QTimer::singleShot(0, window_.get(), [&] {
      countSeen = Count();
      follow_->trigger();  // Follow on: it takes up the logs and reloads at once
    });
    QTest::keyClick(window_.get(), Qt::Key_F5);
    QCOMPARE(countSeen, -1);
    QTRY_COMPARE_WITH_TIMEOUT(countSeen, 5, kWaitMs);
    QVERIFY(follow_->isChecked());
    QCOMPARE(Count(), 5);
  }

  // At most four reloads a second: a change noticed a tenth of a second
  // after a reload waits for the rest of the quarter.
  void reloadsComeAQuarterOfASecondApart() {
    follow_->trigger();  // reloads now; the next look comes half a second later
    clock_->Advance(400);
    Append(log_, Frames("AA", 4, 1), *clock_);
    QTest::keyClick(window_.get(), Qt::Key_F5);
    QCOMPARE(Count(), 4);
    Append(log_, Frames("AA", 5, 1), *clock_);
    clock_->Advance(100);  // noticed now, 100 ms after the reload
    QCOMPARE(Count(), 4);
    clock_->Advance(149);
    QCOMPARE(Count(), 4);
    clock_->Advance(1);
    QCOMPARE(Count(), 5);
  }

  // A log written anew in place, as long as before and with its old
  // modification time put back, still counts as changed.
  void aLogRewrittenWithItsOldTimeIsReloaded() {
    follow_->trigger();
    const QDateTime modified = QFileInfo(log_).lastModified();
    QTest::qWait(5);  // the change time moves on by whole milliseconds
    WriteFile(log_, "pass header\n" + Frames("AB", 1, 3));
    QFile file(log_);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Ui(*window_).chart->RowLabel(1), QStringLiteral("AB001"));
  }

  // Lines that arrive while the reload reads the logs are read by the next.
  void linesWrittenDuringAReloadComeWithTheNext() {
    const QString second = WriteFile(dir_.filePath("second.log"), Frames("BB", 1, 2));
    dialogs_.Choose(dir_.path(), {"pass.log", "second.log"});
    window_->OpenLogs();
    QCOMPARE(Count(), 5);
    // The status line names each log as it is read: once the second is
    // named, the first has been read.
    bool written = false;
    connect(Ui(*window_).statusLine, &QLineEdit::textChanged, this, [&](const QString& text) {
      if (written || text != second) return;
      written = true;
      Append(log_, Frames("AA", 4, 1), *clock_);
    });
    follow_->trigger();
    QVERIFY(written);
    QCOMPARE(Count(), 5);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 6);
  }

  // A reload that falls due while a command runs (the snapshot lets waiting
  // events run) is not run inside it, but a quarter of a second after.
  void aReloadDueDuringACommandRunsAfterIt() {
    follow_->trigger();
    Append(log_, Frames("AA", 4, 2), *clock_);
    int32_t countInside = -1;
    QTimer::singleShot(0, window_.get(), [&] {
      // The change is noticed and the reload falls due, more than once: the
      // watcher's news of the change comes in the middle.
      clock_->Advance(500);
      QCoreApplication::processEvents();
      clock_->Advance(500);
      countInside = Count();
    });
    Ui(*window_).snapshotButton->click();
    QCOMPARE(countInside, 3);
    QCOMPARE(Count(), 3);
    clock_->Advance(250);
    QCOMPARE(Count(), 5);
  }

  // An Open chosen while a command runs is refused, and changes nothing of
  // what Follow has still to bring.
  void anOpenRefusedDuringACommandLeavesFollowAsItWas() {
    follow_->trigger();
    Append(log_, Frames("AA", 4, 2), *clock_);
    QTimer::singleShot(0, window_.get(), [&] { window_->OpenLogs(); });
    Ui(*window_).snapshotButton->click();
    QCOMPARE(Count(), 3);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 5);
  }

  // A "%" in the log's name stays as it is in the reload's status text.
  void aPercentInThePathIsKeptInTheStatus() {
    const QString odd = WriteFile(dir_.filePath("pass%3 of %1.log"), Frames("AA", 1, 2));
    dialogs_.Choose(dir_.path(), {"pass%3 of %1.log"});
    window_->OpenLogs();
    QTest::keyClick(window_.get(), Qt::Key_F5);
    QVERIFY2(Ui(*window_).statusLine->text().startsWith(odd + QStringLiteral(": 2 frames, +0 at ")),
             qPrintable(Ui(*window_).statusLine->text()));
  }

  // A designed File/Open still switches to channel 33 and keeps an unended
  // last line; Follow takes up the new choice of logs.
  void openStaysAsDesignedWhileFollowing() {
    const WindowControls ui = Ui(*window_);
    follow_->trigger();
    const QString other = WriteFile(dir_.filePath("other.log"), Frames("BB", 1, 2));
    const std::string unended = Frames("BB", 3, 1);
    Append(other, unended.substr(0, unended.size() - 1), *clock_);
    ui.channelButtons[28]->click();
    dialogs_.Choose(dir_.path(), {"other.log"});
    window_->OpenLogs();
    QCOMPARE(Count(), 3);
    QCOMPARE(ui.channelButtonGroup->checkedId(), 33);

    Append(other, "\n", *clock_);
    Append(other, Frames("BB", 4, 1), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 4);
    Append(log_, Frames("AA", 4, 3), *clock_);  // the earlier choice is no longer followed
    clock_->Advance(1500);
    QCOMPARE(Count(), 4);
  }

  // Checked before the first Open, Follow follows what that Open chose.
  void followCheckedBeforeTheFirstOpen() {
    DecoderWindow window(dir_.path(), dialogs_, *clock_);
    QAction* follow = window.findChild<QAction*>(ControlName::kFollowItem);
    follow->trigger();
    QCOMPARE(window.session().frameTable.FrameCount(), 0);
    QCOMPARE(Ui(window).statusLine->text(), QStringLiteral("no input file"));
    Ui(window).statusLine->clear();
    window.findChild<QAction*>(ControlName::kReloadItem)->trigger();
    QCOMPARE(Ui(window).statusLine->text(), QStringLiteral("no input file"));
    dialogs_.Choose(dir_.path(), {"pass.log"});
    window.OpenLogs();
    QCOMPARE(window.session().frameTable.FrameCount(), 3);
    Append(log_, Frames("AA", 4, 1), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(window.session().frameTable.FrameCount(), 4);
  }

  // Each followed log is credited with its own frames; one that disappears
  // keeps its frames while the others are still followed, and is taken up
  // again when it comes back (rotation).
  void eachLogIsCreditedWithItsOwnFrames() {
    const WindowControls ui = Ui(*window_);
    const QString second = WriteFile(dir_.filePath("second.log"), Frames("BB", 1, 2));
    dialogs_.Choose(dir_.path(), {"pass.log", "second.log"});
    window_->OpenLogs();
    QCOMPARE(Count(), 5);
    follow_->trigger();
    Append(second, Frames("BB", 3, 1), *clock_);
    clock_->Advance(kReloadDueMs);
    QVERIFY2(ui.statusLine->text().startsWith(log_ + QStringLiteral(": 3 frames, +0; ") + second +
                                              QStringLiteral(": 3 frames, +1 at ")),
             qPrintable(ui.statusLine->text()));

    QVERIFY(QFile::remove(log_));
    Append(second, Frames("BB", 4, 1), *clock_);
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 7);
    QVERIFY2(ui.statusLine->text().startsWith(
                 log_ + QStringLiteral(" vanished; showing the last frames read: 3 frames; ") +
                 second + QStringLiteral(": 4 frames, +1 at ")),
             qPrintable(ui.statusLine->text()));

    WriteFile(dir_.filePath("pass.log.new"), Frames("CC", 1, 4));
    QVERIFY(QFile::rename(dir_.filePath("pass.log.new"), log_));
    clock_->Advance(kReloadDueMs);
    QCOMPARE(Count(), 8);
    QCOMPARE(ui.chart->RowLabel(1), QStringLiteral("CC001"));
    QVERIFY2(ui.statusLine->text().startsWith(log_ + QStringLiteral(": 4 frames, +1; ")),
             qPrintable(ui.statusLine->text()));
  }

 private:
  int Count() const { return window_->session().frameTable.FrameCount(); }
  void ExpectChannel28Over(int rows) const {
    const WindowControls ui = Ui(*window_);
    QCOMPARE(ui.channelButtonGroup->checkedId(), 28);
    QCOMPARE(window_->session().selectedChannel, 28);
    QCOMPARE(ui.chartFrame->title(), QStringLiteral("EPS.Curr 3v3 (mA)"));
    QCOMPARE(ui.chart->RowCount(), rows);
  }

  QTemporaryDir dir_;
  QString log_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<ManualClock> clock_;
  std::unique_ptr<DecoderWindow> window_;
  QAction* follow_ = nullptr;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::FollowTest)
#include "follow_test.moc"
