// Limits in the main window: the marks of the frame on screen (fields, tabs,
// tooltips), the chart's bound lines, the status line's bad lines, the
// Limits summary against the counts, and the note of a channel newly at red
// while following. Without a limits file the window is pixel for pixel as
// before.
#include "ui/limit_marks.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "limits/limit_tallies.h"
#include "tests/support/frame_table_access.h"
#include "tests/support/numbered_frames.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"
#include "ui/dialog_selection.h"
#include "ui/limits_window.h"
#include "ui/value_field.h"

namespace pelix3 {
namespace {

// Channel 28 (tab 0, "EPS.Curr 3v3" in mA) has all four bounds, 92 (tab 3,
// "status") a red low bound alone, 19 (tab 1, "OBC.bootCount") high bounds;
// line 6 names no channel and line 7 repeats one.
constexpr std::string_view kLimits =
    "# bounds: red low, yellow low, yellow high, red high\n"
    "EPS.Curr 3v3 = -10 0 100 200\n"
    "92 = 0 - - -\n"
    "\n"
    "19 = - - 3 5\n"
    "EPS.Cur = 1 2 3 4\n"
    "28 = 1 2 3 4\n";

const ValueField& FieldOf(const DecoderWindow& window, int channel) {
  return *qobject_cast<const ValueField*>(Ui(window).valueFields[static_cast<size_t>(channel)]);
}

LimitLevel LevelShown(const DecoderWindow& window, int channel) {
  return FieldOf(window, channel).Level();
}

// The tooltip the field shows when the mouse rests on it.
QString ToolTipShown(QLineEdit& field) {
  QHelpEvent rest(QEvent::ToolTip, field.rect().center(), field.mapToGlobal(field.rect().center()));
  QCoreApplication::sendEvent(&field, &rest);
  const QString shown = QToolTip::text();
  QToolTip::hideText();
  return shown;
}

// Frame lines labelled "AA" + number, each carrying its number in channel 19;
// every other limited channel stays within its bounds (28 at 59.6 mA).
std::string Frames(int first, int count) {
  return NumberedFrames("AA", first, count, [](int number, RawFields& fields) {
    fields[19] = static_cast<uint32_t>(number);
    fields[28] = 960;
  });
}

// The sign each tab shows ("", "yellow" or "red"), told by its icon, with
// its tooltip added where that names another level.
QStringList TabSigns(const QTabWidget& tabs) {
  QStringList signs;
  for (int t = 0; t < tabs.count(); ++t) {
    const QImage shown = tabs.tabIcon(t).pixmap(16).toImage();
    QString sign = QStringLiteral("?");
    for (const LimitLevel level : {LimitLevel::None, LimitLevel::Yellow, LimitLevel::Red}) {
      if (LimitLevelIcon(level).pixmap(16).toImage() == shown)
        sign = level == LimitLevel::None ? QString() : LimitLevelName(level);
    }
    const QString tip = tabs.tabToolTip(t);
    if (tip != (sign.isEmpty() ? QString()
                               : QStringLiteral("A value on this page is at %1 level").arg(sign)))
      sign += QStringLiteral(" (tooltip \"%1\")").arg(tip);
    signs << sign;
  }
  return signs;
}

// The same, as the limits library counts the window's frames.
QStringList CountedRows(const DecoderWindow& window) {
  const LimitTallies tallies =
      CountLimitLevels(window.session().limits, window.session().frameTable);
  QStringList expected;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    for (const LimitLevel level : {LimitLevel::Yellow, LimitLevel::Red}) {
      const LevelTally& tally = tallies.Of(channel, level);
      if (tally.frameCount > 0)
        expected << QStringLiteral("%1|%2|%3|%4")
                        .arg(channel)
                        .arg(LimitLevelName(level))
                        .arg(tally.firstFrame)
                        .arg(tally.frameCount);
    }
  }
  expected.sort();
  return expected;
}

}  // namespace

class LimitMarksTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir_.isValid());
    WriteFile(dir_.filePath("limits.ini"), kLimits);
    log_ = WriteFile(dir_.filePath("pass.log"), "pass header\n" + Frames(1, 8));
    WriteFile(dir_.filePath("short.log"), "pass header\n" + Frames(1, 4));
    WriteFile(dir_.filePath("red.log"), "pass header\n" + Frames(6, 2));
  }
  void init() { window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_); }

  void badLinesAreNamedInTheStatusLine() {
    QCOMPARE(Ui(*window_).statusLine->text(),
             QStringLiteral("limits.ini, line 6: unknown channel \"EPS.Cur\"") +
                 QStringLiteral(" (+1 more)"));
  }

  void marksFollowTheLevel_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("inside") << 28 << 50.0 << 0 << "EPS.Curr 3v3: 50.00 mA";
    QTest::newRow("on the bound") << 28 << 100.0 << 0 << "EPS.Curr 3v3: 100.00 mA";
    QTest::newRow("yellow high")
        << 28 << 150.5 << 1
        << "EPS.Curr 3v3: 150.50 mA\nyellow level: 150.5 is above the bound 100";
    QTest::newRow("red high")
        << 28 << 200.001 << 2
        << "EPS.Curr 3v3: 200.00 mA\nred level: 200.001 is above the bound 200";
    QTest::newRow("yellow low")
        << 28 << -0.004 << 1 << "EPS.Curr 3v3: -0.00 mA\nyellow level: -0.004 is below the bound 0";
    QTest::newRow("red low") << 28 << -11.0 << 2
                             << "EPS.Curr 3v3: -11.00 mA\nred level: -11 is below the bound -10";
    QTest::newRow("red without yellow")
        << 92 << -1.0 << 2 << "status: -1\nred level: -1 is below the bound 0";
  }
  // One channel beyond its bound in frame 2: its field and its tab are
  // marked at that level, frame 1 and every other field and tab are not.
  void marksFollowTheLevel() {
    QFETCH(int, channel);
    QFETCH(double, value);
    QFETCH(int, level);
    QFETCH(QString, tooltip);
    FrameTable& table = DecoderWindowProbe::SessionOf(*window_).frameTable;
    for (int k = 1; k <= 2; ++k) {
      table.CountFrame();
      StoreValue(table, k, 28, 50.0);
      StoreValue(table, k, 92, 7.0);
    }
    StoreValue(table, 2, channel, value);
    DecoderWindowProbe::RefreshAfterDecode(*window_);
    window_->show();
    const WindowControls ui = Ui(*window_);
    const int tab = channel == 28 ? 0 : 3;
    for (const int k : {2, 1}) {
      ui.frameScrollBar->setValue(k);
      QCoreApplication::processEvents();  // the tabs follow once events run
      const LimitLevel expected = k == 2 ? static_cast<LimitLevel>(level) : LimitLevel::None;
      for (const int other : {19, 28, 92}) {
        QCOMPARE(LevelShown(*window_, other), other == channel ? expected : LimitLevel::None);
      }
      for (int t = 0; t < ui.channelTabs->count(); ++t) {
        QCOMPARE(ui.channelTabs->tabToolTip(t).isEmpty(), t != tab || expected == LimitLevel::None);
      }
    }
    // Back within its bounds, the field's tooltip loses the limit's line.
    QCOMPARE(ToolTipShown(*ui.valueFields[channel]), channel == 28
                                                         ? QStringLiteral("EPS.Curr 3v3: 50.00 mA")
                                                         : QStringLiteral("status: 7"));
    ui.frameScrollBar->setValue(2);
    QCOMPARE(ToolTipShown(*ui.valueFields[channel]), tooltip);
    // The field keeps its designed colours.
    QCOMPARE(ui.valueFields[channel]->palette().color(QPalette::Base), QColor(255, 255, 255));
    // Channels without limits are never marked.
    QVERIFY(!FieldOf(*window_, 33).HasLimits());
  }

  // A value too long for its field is fitted whole left of the sign, never
  // partly under it.
  void longValuesStayClearOfTheSign() {
    FrameTable& table = DecoderWindowProbe::SessionOf(*window_).frameTable;
    table.CountFrame();
    StoreValue(table, 1, 28, 123456789.125);
    DecoderWindowProbe::RefreshAfterDecode(*window_);
    window_->show();
    QLineEdit& field = *Ui(*window_).valueFields[28];
    QCOMPARE(LevelShown(*window_, 28), LimitLevel::Red);
    const QString text = QStringLiteral("123456789.13");
    QCOMPARE(field.text(), text);
    field.setCursorPosition(0);
    const int start = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    field.setCursorPosition(static_cast<int>(text.size()));
    const int end = field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    QCOMPARE(end - start, QFontMetrics(field.font()).horizontalAdvance(text));  // not scrolled
    QVERIFY2(end < field.width() - LimitSignWidth(field.height()),
             qPrintable(QStringLiteral("text ends at %1 of %2").arg(end).arg(field.width())));
  }

  // The tabs' signs follow the frame on screen once waiting events have run:
  // none at a frame within every bound, and the same sign again after an
  // Open whose first frame reaches the level the last frame shown reached.
  void tabSignsFollowTheFrame() {
    const WindowControls ui = Ui(*window_);
    window_->show();
    dialogs_.Choose(dir_.path(), {"pass.log"});
    window_->OpenLogs();
    const QStringList redOnTab1{"", "red", "", ""};
    ui.frameScrollBar->setValue(6);  // channel 19 (tab 1) at red
    QCoreApplication::processEvents();
    QCOMPARE(TabSigns(*ui.channelTabs), redOnTab1);
    // Still red a frame on, the tooltip names that frame's value.
    ui.frameScrollBar->setValue(7);
    QCOMPARE(ToolTipShown(*ui.valueFields[19]),
             QStringLiteral("OBC.bootCount: 7\nred level: 7 is above the bound 5"));
    ui.frameScrollBar->setValue(1);
    QCoreApplication::processEvents();
    for (const int channel : {19, 28, 92})
      QCOMPARE(LevelShown(*window_, channel), LimitLevel::None);
    QCOMPARE(TabSigns(*ui.channelTabs), QStringList(4, QString()));

    ui.frameScrollBar->setValue(6);
    QCoreApplication::processEvents();
    // The Open's blank fields during its pause take no sign away: the tab
    // row is not painted again for the same signs.
    PaintCounter tabPaints;
    ui.channelTabs->tabBar()->installEventFilter(&tabPaints);
    dialogs_.Choose(dir_.path(), {"red.log"});  // frames 6 and 7 of pass.log
    window_->OpenLogs();
    QCoreApplication::processEvents();
    QCOMPARE(LevelShown(*window_, 19), LimitLevel::Red);
    QCOMPARE(TabSigns(*ui.channelTabs), redOnTab1);
    QCOMPARE(tabPaints.paints, 0);

    // An Open that decodes nothing (too many files chosen) leaves blank
    // fields and no sign.
    const auto messages = dialogs_.messages.size();
    dialogs_.Choose(dir_.path(), QStringList(kDialogTextCapacity / 100 + 1, QString(99, u'n')));
    window_->OpenLogs();
    QCOMPARE(dialogs_.messages.size(), messages + 1);
    QCoreApplication::processEvents();
    QCOMPARE(LevelShown(*window_, 19), LimitLevel::None);
    QCOMPARE(TabSigns(*ui.channelTabs), QStringList(4, QString()));
    QVERIFY(tabPaints.paints > 0);
  }

  // The chart draws the chosen channel's bounds: yellow dashed, red solid.
  void chartDrawsTheChannelsBounds() {
    const WindowControls ui = Ui(*window_);
    const auto bounds = [&ui] {
      QStringList lines;
      for (int i = 0; i < ui.chart->itemCount(); ++i) {
        if (const auto* line = qobject_cast<QCPItemStraightLine*>(ui.chart->item(i))) {
          lines << QStringLiteral("%1 %2")
                       .arg(line->point1->coords().y())
                       .arg(line->pen().style() == Qt::SolidLine ? "solid" : "dashed");
        }
      }
      lines.sort();
      return lines;
    };
    ui.channelButtons[28]->click();
    QCOMPARE(bounds(), (QStringList{"-10 solid", "0 dashed", "100 dashed", "200 solid"}));
    ui.channelButtons[92]->click();
    QCOMPARE(bounds(), QStringList{"0 solid"});
    ui.channelButtons[33]->click();
    QCOMPARE(bounds(), QStringList{});
  }

  // Channel 19 counts the frames: 4 and 5 are yellow, 6 to 8 red. The
  // summary lists what the counts list, and a click shows the frame.
  void summaryListsTheCountsAndShowsAFrame() {
    dialogs_.Choose(dir_.path(), {"pass.log"});
    window_->show();
    window_->OpenLogs();
    const QAction* item = window_->findChild<QAction*>(QStringLiteral("LimitsItem"));
    QVERIFY(item != nullptr);
    const_cast<QAction*>(item)->trigger();
    LimitsWindow* summary = window_->limitsWindow();
    QVERIFY(summary != nullptr && summary->isVisible());

    const QStringList expected = CountedRows(*window_);
    QTreeWidget& rows = *summary->Rows();
    QCOMPARE(SummaryRows(rows), expected);
    QTreeWidgetItem* red19 = nullptr;
    for (int r = 0; r < rows.topLevelItemCount(); ++r) {
      QTreeWidgetItem* row = rows.topLevelItem(r);
      if (row->text(0) == "19" && row->text(2) == "red") red19 = row;
    }
    QVERIFY(expected.contains("19|yellow|4|2"));
    QVERIFY(red19 != nullptr);
    QCOMPARE(red19->text(5), QStringLiteral("8.00"));

    QVERIFY(QTest::qWaitForWindowExposed(summary));
    rows.scrollToItem(red19);
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualItemRect(red19).center());
    const WindowControls ui = Ui(*window_);
    QCOMPARE(ui.frameScrollBar->value(), 6);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#6 / 8"));
    QCOMPARE(ui.chart->MarkedRow(), 6);
    QCOMPARE(window_->session().selectedChannel, 19);
    QVERIFY(ui.channelButtons[19]->isChecked());
    QCOMPARE(ui.channelTabs->currentIndex(), 1);
    QCOMPARE(LevelShown(*window_, 19), LimitLevel::Red);

    // The next Open counts anew: frame 4 alone is beyond a bound.
    dialogs_.Choose(dir_.path(), {"short.log"});
    window_->OpenLogs();
    QCOMPARE(SummaryRows(rows), CountedRows(*window_));
    QVERIFY(SummaryRows(rows).contains("19|yellow|4|1"));
    QVERIFY(!SummaryRows(rows).join(' ').contains("19|red"));
  }

  // Without a limits file, or with one that limits no channel, the client
  // area is the same picture; a value beyond a bound changes it.
  void nothingChangesWithoutALimitsFile() {
    QTemporaryDir plainDir;
    QTemporaryDir emptyDir;
    QTemporaryDir uselessDir;
    QVERIFY(plainDir.isValid() && emptyDir.isValid() && uselessDir.isValid());
    WriteFile(emptyDir.filePath("limits.ini"), "");
    WriteFile(uselessDir.filePath("limits.ini"), "# nothing yet\nNo Such Channel = 1 2 3 4\n");
    const auto picture = [this](const QString& programDir) {
      ScriptedDialogs dialogs;
      DecoderWindow window(programDir, dialogs);
      window.show();
      dialogs.Choose(dir_.path(), {"pass.log"});
      window.OpenLogs();
      Ui(window).frameScrollBar->setValue(7);
      QCoreApplication::processEvents();
      QCoreApplication::processEvents();
      return window.centralWidget()->grab().toImage();
    };
    const QImage plain = picture(plainDir.path());
    QCOMPARE(picture(emptyDir.path()), plain);
    QCOMPARE(picture(uselessDir.path()), plain);
    QVERIFY(picture(dir_.path()) != plain);  // frame 7 is red in channel 19
  }

  void cleanup() { window_.reset(); }

 private:
  QTemporaryDir dir_;
  QString log_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DecoderWindow> window_;
};

// Following a log: a channel that reaches red for the first time since the
// Open is named after the status line's usual text, once.
class LimitsFollowTest : public QObject {
  Q_OBJECT

 private slots:
  void newRedLevelIsNoted() {
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WriteFile(dir.filePath("limits.ini"), "19 = - - 3 5\n");
    const QString log = WriteFile(dir.filePath("pass.log"), "pass header\n" + Frames(1, 5));
    ScriptedDialogs dialogs;
    dialogs.Choose(dir.path(), {"pass.log"});
    ManualClock clock;
    DecoderWindow window(dir.path(), dialogs, clock);
    window.show();
    window.OpenLogs();
    QAction* follow = window.findChild<QAction*>(ControlName::kFollowItem);
    QVERIFY(follow != nullptr);
    follow->trigger();
    const QLineEdit& status = *Ui(window).statusLine;
    const auto append = [&](int first, int count) {
      QFile file(log);
      QVERIFY(file.open(QIODevice::Append));
      file.write(QByteArray::fromStdString(Frames(first, count)));
      QVERIFY(file.flush());
      QVERIFY(file.setFileTime(QDateTime::fromMSecsSinceEpoch(clock.NowMs()),
                               QFileDevice::FileModificationTime));
      clock.Advance(1000);
    };
    append(6, 1);  // frame 6 is the first red one
    QCOMPARE(window.session().frameTable.FrameCount(), 6);
    QVERIFY2(status.text().endsWith(QStringLiteral(" - red level: OBC.bootCount (frame 6)")),
             qPrintable(status.text()));
    QVERIFY(status.text().startsWith(log + QStringLiteral(": 6 frames, +1 at ")));
    append(7, 1);  // noted already
    QCOMPARE(window.session().frameTable.FrameCount(), 7);
    QVERIFY2(!status.text().contains(QStringLiteral("red level")), qPrintable(status.text()));
    // Red at the next Open already: no note either.
    dialogs.Choose(dir.path(), {"pass.log"});
    window.OpenLogs();
    append(8, 1);
    QCOMPARE(window.session().frameTable.FrameCount(), 8);
    QVERIFY2(!status.text().contains(QStringLiteral("red level")), qPrintable(status.text()));
  }
};

}  // namespace pelix3

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int status = 0;
  {
    pelix3::LimitMarksTest marks;
    status |= QTest::qExec(&marks, argc, argv);
  }
  {
    pelix3::LimitsFollowTest follow;
    status |= QTest::qExec(&follow, argc, argv);
  }
  return status;
}

#include "limit_marks_test.moc"
