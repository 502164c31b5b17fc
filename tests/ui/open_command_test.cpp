// File/Open driven through scripted dialogs: which files are decoded, in
// what order, and what the window shows afterwards.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/dialog_selection.h"
#include "ui/local_path.h"

namespace pelix3 {

class OpenCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    WriteFile(dir_.filePath("a.log"), NumberedLog("AA", 2, 10));
    WriteFile(dir_.filePath("b.log"), NumberedLog("BB", 3, 20));
    WriteFile(dir_.filePath("c.log"), NumberedLog("CC", 1, 30));
    WriteFile(dir_.filePath("empty.log"), "no frames here\nnor here\n");
  }
  void init() {
    // The script is replaced before the window is built, so each test starts with no scripted
    // choices and with empty counts of dialogs shown, messages and start folders.
    dialogs_ = ScriptedDialogs();
    window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
  }

  // The dialog's return text has two shapes: one file gives its full path alone, while several
  // give the directory followed by each name, each preceded by a NUL. Splitting joins the
  // directory and name with "/", so the root directory "/" yields "//a.log".
  void returnedText_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    const QChar nul(0);
    QTest::newRow("one") << "/logs" << QStringList{"a.log"} << "/logs/a.log"
                         << QStringList{"/logs/a.log"};
    QTest::newRow("one at the root")
        << "/" << QStringList{"a.log"} << "/a.log" << QStringList{"/a.log"};
    QTest::newRow("several") << "/logs" << QStringList{"a.log", "b.log"}
                             << QString("/logs") + nul + "a.log" + nul + "b.log"
                             << QStringList{"/logs/a.log", "/logs/b.log"};
    QTest::newRow("several at the root")
        << "/" << QStringList{"a.log", "b.log"} << QString("/") + nul + "a.log" + nul + "b.log"
        << QStringList{"//a.log", "//b.log"};
  }
  // Each row is checked both ways: the choice is built into the text, and the text is split back
  // into the paths the file list shows.
  void returnedText() {
    QFETCH(QString, directory);
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(DialogReturnText(FileChoice{false, directory, names}), text);
    QCOMPARE(SplitDialogReturnText(text), items);
  }

  // After one file, the window selects channel 33 by default, and the chart's title comes from
  // that channel. The scroll bar's maximum equals the frame count, because positions run from 1.
  // The chart's row labels are the log's frame labels.
  void oneFile() {
    dialogs_.Choose(dir_.path(), {"b.log"});
    window_->OpenLogs();
    const QString path = dir_.filePath("b.log");
    QCOMPARE(ListItems(), QStringList{path});
    QCOMPARE(window_->session().frameTable.FrameCount(), 3);
    QCOMPARE(QString::fromStdString(window_->session().currentFile), path);
    QCOMPARE(Ui(*window_).statusLine->text(), path);
    QCOMPARE(Ui(*window_).frameCounter->text(), QStringLiteral("#1 / 3"));
    QVERIFY(Ui(*window_).frameScrollBar->isEnabled());
    QCOMPARE(Ui(*window_).frameScrollBar->maximum(), 3);
    QCOMPARE(Ui(*window_).valueFields[19]->text(), QStringLiteral("20"));
    QCOMPARE(Ui(*window_).channelButtonGroup->checkedId(), 33);
    QCOMPARE(Ui(*window_).chartFrame->title(), QStringLiteral("SA Y Fix Volt (V)"));
    QCOMPARE(Ui(*window_).chart->RowCount(), 3);
    QCOMPARE(Ui(*window_).chart->RowLabel(3), QStringLiteral("BB003"));
    QCOMPARE(window_->cursor().shape(), Qt::ArrowCursor);
  }

  // A directory already ending in "/" gets a second one; frames number on
  // across the files in the dialog's order.
  void severalFiles() {
    dialogs_.Choose(dir_.path() + "/", {"a.log", "b.log", "c.log"});
    window_->OpenLogs();
    const QString twice = dir_.path() + "//";
    QCOMPARE(ListItems(), (QStringList{twice + "a.log", twice + "b.log", twice + "c.log"}));
    QCOMPARE(window_->session().frameTable.FrameCount(), 6);
    QCOMPARE(QString::fromStdString(window_->session().currentFile), twice + "c.log");
    // Row 3 is the first frame of b.log, because a.log supplies rows 1 and 2. Likewise row 6 is
    // c.log's frame after the 2 + 3 earlier frames.
    QCOMPARE(Ui(*window_).chart->RowLabel(3), QStringLiteral("BB001"));
    QCOMPARE(Ui(*window_).chart->RowLabel(6), QStringLiteral("CC001"));
    Ui(*window_).frameScrollBar->setValue(6);
    QCOMPARE(Ui(*window_).valueFields[19]->text(), QStringLiteral("30"));
  }

  // Waiting events run before each file, after the previous file's refresh.
  void eventsRunBeforeEachFile() {
    dialogs_.Choose(dir_.path(), {"a.log", "b.log"});
    QList<int> countsSeen;
    QTimer timer;
    // A zero-interval timer fires each time waiting events run, so every entry in countsSeen marks
    // one moment when OpenLogs let events run.
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout,
            [&] { countsSeen << window_->session().frameTable.FrameCount(); });
    timer.start();
    window_->OpenLogs();
    timer.stop();
    // The counts are exactly 0, before a.log, and 2, before b.log once a.log's frames are in.
    // Events are not run again after b.log before OpenLogs returns.
    QCOMPARE(countsSeen, (QList<int>{0, 2}));
  }

  // During the pause an Open chosen again is refused, not run inside this one.
  void openDuringThePauseIsRefused() {
    dialogs_.Choose(dir_.path(), {"a.log", "b.log"});
    dialogs_.Choose(dir_.path(), {"c.log"});
    // The queued trigger fires at the first moment events run inside OpenLogs. It must not consume
    // the second scripted choice, so dialogsShown stays 1 and c.log is never decoded.
    QTimer::singleShot(0, Ui(*window_).openItem, &QAction::trigger);
    window_->OpenLogs();
    QCOMPARE(dialogs_.dialogsShown, 1);
    // 5 frames are a.log's 2 plus b.log's 3.
    QCOMPARE(window_->session().frameTable.FrameCount(), 5);
    QCOMPARE(QString::fromStdString(window_->session().currentFile), dir_.filePath("b.log"));
  }

  void cancelAtTheFirstOpen() {
    // No choice is scripted, so the dialog returns a cancel.
    window_->OpenLogs();
    QCOMPARE(dialogs_.dialogsShown, 1);
    QCOMPARE(window_->session().frameTable.FrameCount(), 0);
    QCOMPARE(Ui(*window_).fileList->count(), 0);
    // A cancel before any accepted choice leaves the scroll bar disabled and the counter empty.
    // This differs from a log with no frames, which enables both.
    QVERIFY(!Ui(*window_).frameScrollBar->isEnabled());
    QCOMPARE(Ui(*window_).frameCounter->text(), QString());
    QCOMPARE(Ui(*window_).chart->RowCount(), 0);
    for (QLineEdit* field : Ui(*window_).valueFields) QVERIFY(field->text().isEmpty());
  }

  // A later cancel decodes the last accepted choice again and returns to
  // channel 33.
  void cancelLaterDecodesAgain() {
    dialogs_.Choose(dir_.path(), {"a.log", "b.log"});
    window_->OpenLogs();
    Ui(*window_).channelButtons[28]->click();
    Ui(*window_).frameScrollBar->setValue(4);
    // The script has run out, so this second dialog is a cancel.
    window_->OpenLogs();  // cancelled
    QCOMPARE(window_->session().frameTable.FrameCount(), 5);
    QCOMPARE(Ui(*window_).fileList->count(), 2);
    QCOMPARE(Ui(*window_).channelButtonGroup->checkedId(), 33);
    QCOMPARE(window_->session().selectedChannel, 33);
    // The refresh after the first file (2 frames) moved the position down.
    QCOMPARE(Ui(*window_).frameCounter->text(), QStringLiteral("#2 / 5"));
    // 11 is channel 19 in a.log's second frame, that log numbering on from 10.
    QCOMPARE(Ui(*window_).valueFields[19]->text(), QStringLiteral("11"));
  }

  void selectionLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    // At exactly kDialogTextCapacity characters the choice is accepted; one character more makes
    // it refused.
    QTest::newRow("fits") << int{kDialogTextCapacity} << false;
    QTest::newRow("one too many") << int{kDialogTextCapacity} + 1 << true;
  }
  // A refused choice decodes nothing: fields empty, FrameCount 0, while the
  // list, scroll bar, counter and chart stay as they were.
  void selectionLength() {
    QFETCH(int, length);
    QFETCH(bool, refused);
    dialogs_.Choose(dir_.path(), {"b.log"});
    window_->OpenLogs();
    // The directory, then names of 99 characters, each after a NUL.
    const QString directory = dir_.path();
    QStringList names;
    int used = static_cast<int>(directory.size());
    // Each 99-character name costs 100 characters with its NUL. For example, with length 350 and a
    // directory of 30 characters, used grows 30→130→230→330. The loop stops at 330, because 20 is
    // not more than 100.
    while (length - used > 100) {
      names << QString(99, QLatin1Char('n'));
      used += 100;
    }
    // The last name takes what remains less its own NUL. In the example above that is 350 − 330 −
    // 1 = 19 characters, so the total is exactly length.
    names << QString(length - used - 1, QLatin1Char('m'));
    dialogs_.Choose(directory, names);
    window_->OpenLogs();
    QCOMPARE(dialogs_.messages.size(), refused ? 1 : 0);
    if (!refused) {
      // An accepted choice lists every name, though none of these files exist.
      QCOMPARE(Ui(*window_).fileList->count(), names.size());
      return;
    }
    QCOMPARE(dialogs_.messages.front(),
             QStringLiteral("Pelix-3 Telemetry Decoder|Es wurden zu viele Dateien ausgewählt!"));
    // A refused choice keeps b.log's list, counter, scroll bar and chart, but it clears the frame
    // table and blanks every field.
    QCOMPARE(ListItems(), QStringList{dir_.filePath("b.log")});
    QCOMPARE(window_->session().frameTable.FrameCount(), 0);
    for (QLineEdit* field : Ui(*window_).valueFields) QVERIFY(field->text().isEmpty());
    QCOMPARE(Ui(*window_).frameCounter->text(), QStringLiteral("#1 / 3"));
    QCOMPARE(Ui(*window_).frameScrollBar->maximum(), 3);
    QCOMPARE(Ui(*window_).chart->RowCount(), 3);
  }

  void fileWithoutFrames() {
    dialogs_.Choose(dir_.path(), {"empty.log"});
    window_->OpenLogs();
    QCOMPARE(window_->session().frameTable.FrameCount(), 0);
    // A log without frames still enables the scroll bar and shows "#1 / 0". A cancel shows an
    // empty counter instead.
    QVERIFY(Ui(*window_).frameScrollBar->isEnabled());
    QCOMPARE(Ui(*window_).frameCounter->text(), QStringLiteral("#1 / 0"));
    QCOMPARE(Ui(*window_).chart->RowCount(), 0);
    QCOMPARE(Ui(*window_).channelButtonGroup->checkedId(), 33);
  }

  // What the status line says after an Open: the last log's path, then a
  // note naming the logs that could not be read and one when no frame was
  // found; the exports still follow the last chosen log.
  // The dialog starts in the home folder, then in the folder of the last log.
  void dialogStartsInTheLastLogsFolder() {
    QVERIFY(QDir(dir_.path()).mkpath("sub"));
    WriteFile(dir_.filePath("sub/d.log"), NumberedLog("DD", 1, 1));
    dialogs_.Choose(dir_.path(), {"a.log", "sub/d.log"});
    dialogs_.Choose(dir_.path(), {"a.log"});
    window_->OpenLogs();
    window_->OpenLogs();
    // The second dialog starts in "sub" because the first accepted choice ended with sub/d.log.
    // The second scripted choice is used only by the second Open.
    QCOMPARE(dialogs_.startFolders, (QStringList{QDir::homePath(), dir_.filePath("sub")}));
  }

  // A log whose name is Latin-1, not UTF-8: the status line spells it as
  // the file system does, and the CSV export lands beside it.
  void latin1NameShownAsSpelt() {
    const std::string folder = LocalPath(dir_.path());
    // LocalPath gives the folder in the file system's own bytes. The byte 0xE9 is then appended as
    // it stands, not as UTF-8.
    const std::string log = folder + "/pass\xE9.log";
    // Written through the bytes: the toolkit would encode the name as UTF-8.
    FILE* out = std::fopen(log.c_str(), "wb");
    QVERIFY(out != nullptr);
    const std::string text = NumberedLog("LL", 2, 5);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    // OpenLogFiles takes paths directly, without showing the dialog.
    window_->OpenLogFiles({log});
    QCOMPARE(window_->session().frameTable.FrameCount(), 2);
    QCOMPARE(Ui(*window_).statusLine->text(), dir_.path() + QStringLiteral("/pass\u00E9.log"));
    Ui(*window_).writeCsvItem->trigger();
    // The CSV takes the log's name with .log replaced by .csv, in the same folder and with the
    // same bytes.
    QVERIFY(std::filesystem::exists(folder + "/pass\xE9.csv"));
    QCOMPARE(Ui(*window_).statusLine->text(),
             dir_.path() + QStringLiteral("/pass\u00E9.csv has been written"));
  }

  void statusNotes_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("frames");
    QTest::newRow("all read") << QStringList{"a.log", "b.log"} << "b.log" << 5;
    // When a log other than the last fails, the status line keeps the last log's name. It then
    // adds the count read and one note per failed log, in the order chosen.
    QTest::newRow("one missing")
        << QStringList{"a.log", "missing.log", "b.log"}
        << "b.log; 2 of 3 logs read; missing.log: no such file or directory" << 5;
    // Because the last chosen log is the one missing, the status line opens with its read error
    // instead of its name. The folder "sub" counts as a log that was not read.
    QTest::newRow("a folder and the last missing")
        << QStringList{"sub", "a.log", "missing.log"}
        << "missing.log could not be read: No such file or directory; 1 of 3 logs read; "
           "sub: is a directory; missing.log: no such file or directory"
        << 2;
    QTest::newRow("no frames") << QStringList{"empty.log"} << "empty.log; no frames found" << 0;
    // A missing only log gives both the read error and the note that no frames were found.
    QTest::newRow("missing alone") << QStringList{"missing.log"}
                                   << "missing.log could not be read: No such file or directory; "
                                      "no frames found"
                                   << 0;
  }
  void statusNotes() {
    QFETCH(QStringList, names);
    QFETCH(QString, status);
    QFETCH(int, frames);
    // mkpath succeeds when "sub" already exists, so every row can create it.
    QVERIFY(QDir(dir_.path()).mkpath("sub"));
    dialogs_.Choose(dir_.path(), names);
    window_->OpenLogs();
    QCOMPARE(window_->session().frameTable.FrameCount(), frames);
    QCOMPARE(Ui(*window_).statusLine->text(), dir_.path() + u'/' + status);
    // currentFile follows the last chosen name even when that file could not be read.
    QCOMPARE(QString::fromStdString(window_->session().currentFile),
             dir_.path() + u'/' + names.last());
  }

  void reopenWithFewerFramesThanThePosition() {
    dialogs_.Choose(dir_.path(), {"b.log"});
    dialogs_.Choose(dir_.path(), {"c.log"});
    // The first scripted choice, b.log, is decoded here. The next Open consumes c.log.
    window_->OpenLogs();
    Ui(*window_).frameScrollBar->setValue(3);
    window_->OpenLogs();
    // Position 3 lies beyond c.log's single frame, so it is brought down to 1.
    QCOMPARE(Ui(*window_).frameScrollBar->value(), 1);
    QCOMPARE(Ui(*window_).frameCounter->text(), QStringLiteral("#1 / 1"));
    QCOMPARE(Ui(*window_).valueFields[19]->text(), QStringLiteral("30"));
  }

  // Reopening writes the same captions and units again.
  void captionsStayTheSame() {
    // Channel 91's caption and unit label 110 are read before any Open, so the check compares the
    // window's first captions with those written by decoding.
    const QString before =
        Ui(*window_).channelButtons[91]->text() + Ui(*window_).unitLabels[110]->text();
    dialogs_.Choose(dir_.path(), {"c.log"});
    window_->OpenLogs();
    QCOMPARE(Ui(*window_).channelButtons[91]->text() + Ui(*window_).unitLabels[110]->text(),
             before);
    QCOMPARE(before, QStringLiteral("Temp BLACK_TI_SYNnT"));
  }

 private:
  // Gives the file list's texts in display order.
  QStringList ListItems() const {
    QStringList items;
    for (int i = 0; i < Ui(*window_).fileList->count(); ++i)
      items << Ui(*window_).fileList->item(i)->text();
    return items;
  }

  // Holds the logs written once in initTestCase for every test. QTemporaryDir removes it when the
  // test object is destroyed.
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
  // Rebuilt in init, which destroys the previous test's window.
  std::unique_ptr<DecoderWindow> window_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::OpenCommandTest)
#include "open_command_test.moc"
