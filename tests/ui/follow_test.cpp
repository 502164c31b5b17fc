// File/Follow and F5 on the real window while a writer appends to the log in
// steps: whole lines, a half line and the rest of it, a truncation, a log
// that disappears and comes back.
#include <QAction>
#include <QButtonGroup>
#include <QDateTime>
#include <QFile>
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

#include "ui/channel_chart.h"
#include "ui/control_names.h"
#include "ui/form1.h"
#include "ui_test_support.h"

namespace pelix3 {
namespace {

// Generous: the reload comes within a second, but the machine may be busy.
constexpr int kWaitMs = 15000;

// Frame lines labelled prefix + number, numbers first..first+count-1, each
// carrying its number in channel 19.
std::string Frames(const char* prefix, int first, int count) {
  std::string lines;
  for (int n = first; n < first + count; ++n) {
    RawFields fields{};
    fields[19] = static_cast<uint32_t>(n);
    lines += FrameLineWith(
                 QStringLiteral("%1%2").arg(prefix).arg(n, 3, 10, QLatin1Char('0')).toStdString(),
                 fields) +
             "\n";
  }
  return lines;
}

void Append(const QString& path, std::string_view text) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::Append));
  QCOMPARE(file.write(text.data(), static_cast<qint64>(text.size())),
           static_cast<qint64>(text.size()));
}

// The receiver is still writing: the log's time says it changed just now,
// however long the test takes to look.
void StillBeingWritten(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::Append));
  QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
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
    window_ = std::make_unique<Form1>(dir_.path(), dialogs_);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->MenuFileOpenClick();
    QCOMPARE(Count(), 3);
    follow_ = window_->findChild<QAction*>(ControlName::FollowItem);
    QVERIFY(follow_ != nullptr);
  }
  void cleanup() { window_.reset(); }

  void followItemSitsBetweenOpenAndExitAndStartsOff() {
    const QMenu* fileMenu = window_->findChild<QMenu*>(ControlName::FileMenu);
    QVERIFY(fileMenu != nullptr);
    const QList<QAction*> items = fileMenu->actions();
    const qsizetype open = items.indexOf(Ui(*window_).openItem);
    QCOMPARE(items.value(open + 1), follow_);
    QCOMPARE(items.value(open + 2), Ui(*window_).exitItem);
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
    Append(log_, Frames("AA", 4, 2));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 5, kWaitMs);
    QCOMPARE(ui.frameScrollBar->value(), 5);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#5 / 5"));
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("5"));
    ExpectChannel28Over(5);
    QTRY_VERIFY_WITH_TIMEOUT(
        QRegularExpression(QRegularExpression::escape(log_) +
                           QStringLiteral(": 5 frames, \\+2 at \\d\\d:\\d\\d:\\d\\d$"))
            .match(ui.statusLine->text())
            .hasMatch(),
        kWaitMs);

    // A whole line and half of the next in one write: the half waits. The
    // bar, off the last frame, stays where it is.
    ui.frameScrollBar->setValue(2);
    const std::string next = Frames("AA", 6, 2);
    const size_t half = next.size() * 3 / 4;  // past the sixth line's end
    Append(log_, next.substr(0, half));
    StillBeingWritten(log_);
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 6, kWaitMs);
    QTest::qWait(1500);
    QCOMPARE(Count(), 6);
    QCOMPARE(ui.frameScrollBar->value(), 2);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#2 / 6"));
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("2"));
    ExpectChannel28Over(6);

    // The rest of it, with its line feed.
    Append(log_, next.substr(half));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 7, kWaitMs);
    QCOMPARE(ui.chart->RowLabel(7), QStringLiteral("AA007"));
    QCOMPARE(ui.frameScrollBar->value(), 2);
    ExpectChannel28Over(7);

    // Truncated and written anew: decoded again from its start.
    WriteFile(log_, Frames("ZZ", 90, 2));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 2, kWaitMs);
    QCOMPARE(ui.frameScrollBar->value(), 2);
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("91"));
    QCOMPARE(ui.chart->RowLabel(1), QStringLiteral("ZZ090"));
    ExpectChannel28Over(2);
    QVERIFY(ui.statusLine->text().contains(QStringLiteral(": 2 frames, -5 at ")));
  }

  // A log whose last line never gets its line feed has it read once the
  // log has been quiet for two seconds.
  void aQuietLogIsReadWhole() {
    follow_->trigger();
    const std::string line = Frames("AA", 4, 1);
    Append(log_, line.substr(0, line.size() - 1));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 4, kWaitMs);
  }

  void followOffMeansNoReloadAndF5ReloadsOnce() {
    const WindowControls ui = Ui(*window_);
    ui.channelButtons[28]->click();
    Append(log_, Frames("AA", 4, 2));
    QTest::qWait(1500);
    QCOMPARE(Count(), 3);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#1 / 3"));

    QTest::keyClick(window_.get(), Qt::Key_F5);
    QCOMPARE(Count(), 5);
    QCOMPARE(ui.frameScrollBar->value(), 1);  // it stood on the first of three
    ExpectChannel28Over(5);

    // Turning Follow on brings in at once what arrived meanwhile.
    Append(log_, Frames("AA", 6, 1));
    follow_->trigger();
    QCOMPARE(Count(), 6);
    // And off again: nothing more.
    follow_->trigger();
    QVERIFY(!follow_->isChecked());
    Append(log_, Frames("AA", 7, 1));
    QTest::qWait(1500);
    QCOMPARE(Count(), 6);
  }

  // A reload lets no waiting command run in its middle: one queued before
  // F5 runs after it and finds every frame read again.
  void aReloadRunsNoCommandHalfWay() {
    Append(log_, Frames("AA", 4, 2));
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

  // A "%" in the log's name stays as it is in the reload's status text.
  void aPercentInThePathIsKeptInTheStatus() {
    const QString odd = WriteFile(dir_.filePath("pass%3 of %1.log"), Frames("AA", 1, 2));
    dialogs_.Choose(dir_.path(), {"pass%3 of %1.log"});
    window_->MenuFileOpenClick();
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
    Append(other, unended.substr(0, unended.size() - 1));
    StillBeingWritten(other);
    ui.channelButtons[28]->click();
    dialogs_.Choose(dir_.path(), {"other.log"});
    window_->MenuFileOpenClick();
    QCOMPARE(Count(), 3);
    QCOMPARE(ui.channelButtonGroup->checkedId(), 33);

    Append(other, "\n");
    Append(other, Frames("BB", 4, 1));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 4, kWaitMs);
    Append(log_, Frames("AA", 4, 3));  // the earlier choice is no longer followed
    QTest::qWait(1500);
    QCOMPARE(Count(), 4);
  }

  // Checked before the first Open, Follow follows what that Open chose.
  void followCheckedBeforeTheFirstOpen() {
    Form1 window(dir_.path(), dialogs_);
    QAction* follow = window.findChild<QAction*>(ControlName::FollowItem);
    follow->trigger();
    QCOMPARE(window.session().frameTable.FrameCount(), 0);
    QCOMPARE(Ui(window).statusLine->text(), QString());  // nothing to reload yet
    dialogs_.Choose(dir_.path(), {"pass.log"});
    window.MenuFileOpenClick();
    QCOMPARE(window.session().frameTable.FrameCount(), 3);
    Append(log_, Frames("AA", 4, 1));
    QTRY_COMPARE_WITH_TIMEOUT(window.session().frameTable.FrameCount(), 4, kWaitMs);
  }

  // A log that disappears is reported; the others are still followed, and
  // the log is taken up again when it comes back (rotation).
  void aLogThatDisappearsIsReportedAndTheOthersFollowed() {
    const WindowControls ui = Ui(*window_);
    const QString second = WriteFile(dir_.filePath("second.log"), Frames("BB", 1, 2));
    dialogs_.Choose(dir_.path(), {"pass.log", "second.log"});
    window_->MenuFileOpenClick();
    QCOMPARE(Count(), 5);
    follow_->trigger();

    QVERIFY(QFile::remove(log_));
    QTRY_VERIFY_WITH_TIMEOUT(
        ui.statusLine->text().startsWith(log_ + QStringLiteral(" could not be read: ")), kWaitMs);
    QCOMPARE(Count(), 2);
    Append(second, Frames("BB", 3, 1));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 3, kWaitMs);
    QVERIFY(ui.statusLine->text().contains(log_ + QStringLiteral(" could not be read: ")));

    WriteFile(dir_.filePath("pass.log.new"), Frames("CC", 1, 4));
    QVERIFY(QFile::rename(dir_.filePath("pass.log.new"), log_));
    QTRY_COMPARE_WITH_TIMEOUT(Count(), 7, kWaitMs);
    QCOMPARE(ui.chart->RowLabel(1), QStringLiteral("CC001"));
    QVERIFY(ui.statusLine->text().startsWith(second + QStringLiteral(": 7 frames, +4 at ")));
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
  std::unique_ptr<Form1> window_;
  QAction* follow_ = nullptr;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::FollowTest)
#include "follow_test.moc"
