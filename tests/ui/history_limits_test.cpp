// The History window under a limits file: each pass shows the highest level
// its frames reached (a sign and the frames at red and at yellow in the list,
// signs over the chosen channel's bands in the chart), counted in the archive
// on the keeper's thread while the list shows at once; a changed file
// recolours, a pass added later is coloured, and without a file that limits
// a channel the window is pixel for pixel as before.
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "archive/mission_archive.h"
#include "archive/pass_record.h"
#include "devtools/log_generator.h"
#include "export/csv_writer.h"
#include "tests/support/limits_reference.h"
#include "tests/support/numbered_frames.h"
#include "tests/support/ui_support.h"
#include "ui/archive_keeper.h"
#include "ui/decoder_window.h"
#include "ui/history_chart.h"
#include "ui/history_window.h"
#include "ui/limit_marks.h"
#include "ui/limits_window.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

// Channel 19 (OBC.bootCount) and 20 (EPS.resetCount) show their raw values.
constexpr int kBootCount = 19;
constexpr int kResetCount = 20;
// Yellow above 3 and red above 5 boot counts, red above 100 resets.
constexpr std::string_view kLimits = "19 = - - 3 5\n20 = - - - 100\n";

// A log of frames whose channel 19 takes values in turn and channel 20
// holds resets; all carry obt as their on-board time.
std::string PassLog(const std::vector<uint32_t>& bootCounts, uint32_t resets, uint32_t obt) {
  return "pass header\n" + NumberedFrames("LL", 1, static_cast<int>(bootCounts.size()),
                                          [&](int number, RawFields& fields) {
                                            fields[kBootCount] =
                                                bootCounts[static_cast<size_t>(number - 1)];
                                            fields[kResetCount] = resets;
                                            fields[static_cast<size_t>(ObtTimeChannel())] = obt;
                                          });
}

// The highest level a sign in the list stands for, told from its picture;
// "-" for no sign at all.
QString LevelOfSign(const QVariant& decoration) {
  if (!decoration.canConvert<QIcon>()) return QStringLiteral("-");
  const QImage shown = decoration.value<QIcon>().pixmap(QSize(16, 16)).toImage();
  for (const LimitLevel level : {LimitLevel::None, LimitLevel::Yellow, LimitLevel::Red}) {
    if (LimitLevelIcon(level).pixmap(QSize(16, 16)).toImage() == shown)
      return level == LimitLevel::None ? QStringLiteral("none") : LimitLevelName(level);
  }
  return QStringLiteral("?");
}

// "log|sign|red frames|yellow frames" per row of the pass list.
QStringList RowsShown(const HistoryWindow& history) {
  const QAbstractItemModel& passes = *history.PassList()->model();
  QStringList rows;
  for (int row = 0; row < passes.rowCount(); ++row) {
    QStringList cells{QFileInfo(passes.index(row, 2).data().toString()).fileName(),
                      LevelOfSign(passes.index(row, 0).data(Qt::DecorationRole))};
    for (int column = 4; column < passes.columnCount(); ++column)
      cells << passes.index(row, column).data().toString();
    rows << cells.join(u'|');
  }
  return rows;
}

// Waits for the count that spy listens for, unless it has arrived.
bool CountArrived(QSignalSpy& spy) {
  return !spy.isEmpty() || spy.wait();
}

// The level of each bucket of the chart, in time order.
QStringList ChartLevels(const HistoryChart& chart) {
  QStringList levels;
  for (const TrendBucket& bucket : chart.Buckets())
    levels << (bucket.Level() == LimitLevel::None ? QStringLiteral("none")
                                                  : LimitLevelName(bucket.Level()));
  return levels;
}

}  // namespace

class HistoryLimitsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // Four passes a day apart: within the limits, one frame at yellow, boot
  // counts up to red, and resets at red with boot counts within.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    archive_ = dir_->filePath("mission.sqlite");
    WriteFile(dir_->filePath("conf.ini"), "ARCHIVE=" + LocalPath(archive_) + "\n");
    QStringList logs;
    logs << WriteFile(dir_->filePath("quiet.log"), PassLog({1, 2, 3, 3}, 0, 1000))
         << WriteFile(dir_->filePath("yellow.log"), PassLog({1, 2, 3, 4}, 0, 87400))
         << WriteFile(dir_->filePath("red.log"), PassLog({1, 2, 3, 4, 5, 6, 7, 8}, 0, 173800))
         << WriteFile(dir_->filePath("other.log"), PassLog({1, 1, 1}, 200, 260200));
    std::vector<std::string> paths;
    for (const QString& log : logs) paths.push_back(LocalPath(log));
    QCOMPARE(AddLogsToArchive(LocalPath(archive_), paths), QString());
  }

  // The list shows at once, its counts empty; once counted each pass has its
  // level's sign and frames. The chart marks the passes where the chosen
  // channel reached a level, and draws its bounds.
  void passesShowTheirHighestLevel() {
    WriteFile(dir_->filePath("limits.ini"), kLimits);
    DecoderWindow window(dir_->path(), dialogs_);
    window.ShowHistory();
    HistoryWindow& history = *window.historyWindow();
    QSignalSpy counted(&history, &HistoryWindow::LevelsCounted);
    QCOMPARE(RowsShown(history), QStringList({"quiet.log|none||", "yellow.log|none||",
                                              "red.log|none||", "other.log|none||"}));
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    QVERIFY(CountArrived(counted));

    QCOMPARE(RowsShown(history), QStringList({"quiet.log|none|0|0", "yellow.log|yellow|0|1",
                                              "red.log|red|3|2", "other.log|red|3|0"}));
    const QAbstractItemModel& passes = *history.PassList()->model();
    QCOMPARE(passes.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Red"));
    QCOMPARE(passes.index(2, 3).data(Qt::ToolTipRole).toString(),
             QStringLiteral("8\nred level: 3 frames at red, 2 at yellow\nred: 19 OBC.bootCount"));
    QCOMPARE(passes.index(3, 1).data(Qt::ToolTipRole).toString().section(u'\n', 1),
             QStringLiteral("red level: 3 frames at red, 0 at yellow\nred: 20 EPS.resetCount"));
    QCOMPARE(passes.index(1, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("2\nyellow level: 1 frame at yellow\nyellow: 19 OBC.bootCount"));
    QCOMPARE(passes.index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("1"));
    QCOMPARE(history.Note()->text(),
             QStringLiteral("4 passes in %1 - limits.ini: 2 passes at red level, 1 at yellow level")
                 .arg(archive_));

    HistoryChart& chart = *history.Chart();
    history.ChooseChannel(kBootCount);
    QTRY_COMPARE(ChartLevels(chart), QStringList({"none", "yellow", "red", "none"}));
    QVERIFY2(chart.ReadOut(2).endsWith("\nred level in this pass"), qPrintable(chart.ReadOut(2)));
    QCOMPARE(chart.itemCount(), 4);  // the yellow and red bounds, each with its label
    history.ChooseChannel(kResetCount);
    QTRY_COMPARE(ChartLevels(chart), QStringList({"none", "none", "none", "red"}));
    QCOMPARE(chart.itemCount(), 2);
    history.ChooseChannel(0);
    QTRY_COMPARE(ChartLevels(chart), QStringList({"none", "none", "none", "none"}));
    QCOMPARE(chart.itemCount(), 0);
  }

  // A Limits summary on screen counts the pass opened from the History
  // window, as it does after File/Open.
  void summaryFollowsAnOpenedPass() {
    WriteFile(dir_->filePath("limits.ini"), kLimits);
    DecoderWindow window(dir_->path(), dialogs_);
    window.show();
    window.ShowLimitsSummary();
    QTreeWidget& rows = *window.limitsWindow()->Rows();
    QCOMPARE(rows.topLevelItemCount(), 0);  // nothing open yet
    window.ShowHistory();
    HistoryWindow& history = *window.historyWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    QTableView& list = *history.PassList();
    QCOMPARE(list.model()->index(2, 2).data().toString(), dir_->filePath("red.log"));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(list.model()->index(2, 2)).center());
    QCOMPARE(window.session().frameTable.FrameCount(), 8);
    // Boot counts 1 to 8 against "- - 3 5": 4 and 5 yellow, 6 to 8 red.
    QCOMPARE(SummaryRows(rows), QStringList({"19|red|6|3", "19|yellow|4|2"}));
  }

  void noChangeWithoutLimits_data() {
    QTest::addColumn<QString>("limits");
    QTest::newRow("empty file") << "";
    QTest::newRow("file limiting nothing") << "# none yet\nEPS.Cur = 1 2 3 4\n";
  }
  // The window, its list, note and chart are those of a window without a
  // limits file, pixel for pixel.
  void noChangeWithoutLimits() {
    QFETCH(QString, limits);
    struct Shown {
      QStringList rows;
      QString note;
      QStringList chartLevels;
      bool counted = false;
      bool exposed = false;
      QImage picture;
    };
    const auto show = [this] {
      DecoderWindow window(dir_->path(), dialogs_);
      window.ShowHistory();
      HistoryWindow& history = *window.historyWindow();
      history.ChooseChannel(kBootCount);
      const bool exposed = QTest::qWaitForWindowExposed(&history);
      QTest::qWait(100);  // time for a count, were one asked
      history.Chart()->replot();
      return Shown{.rows = RowsShown(history),
                   .note = history.Note()->text(),
                   .chartLevels = ChartLevels(*history.Chart()),
                   .counted = history.Levels() != nullptr,
                   .exposed = exposed,
                   .picture = history.grab().toImage()};
    };
    const Shown plain = show();
    QVERIFY(plain.exposed);
    QCOMPARE(plain.rows, QStringList({"quiet.log|-", "yellow.log|-", "red.log|-", "other.log|-"}));
    QCOMPARE(plain.note, QStringLiteral("4 passes in %1").arg(archive_));
    QCOMPARE(plain.chartLevels, QStringList({"none", "none", "none", "none"}));

    WriteFile(dir_->filePath("limits.ini"), limits.toStdString());
    const Shown limited = show();
    QCOMPARE(limited.rows, plain.rows);
    QCOMPARE(limited.note, plain.note);
    QCOMPARE(limited.chartLevels, plain.chartLevels);
    QVERIFY(!limited.counted);
    QVERIFY(limited.picture == plain.picture);
  }

  // The levels follow the limits file of the window's start, counted anew
  // in the archive when it limits otherwise, and kept there.
  void aChangedLimitsFileRecolours() {
    const auto rowsUnder = [this](std::string_view limits) {
      WriteFile(dir_->filePath("limits.ini"), limits);
      DecoderWindow window(dir_->path(), dialogs_);
      window.ShowHistory();
      QSignalSpy counted(window.historyWindow(), &HistoryWindow::LevelsCounted);
      return CountArrived(counted) ? RowsShown(*window.historyWindow()) : QStringList();
    };
    QCOMPARE(rowsUnder(kLimits), QStringList({"quiet.log|none|0|0", "yellow.log|yellow|0|1",
                                              "red.log|red|3|2", "other.log|red|3|0"}));
    // Yellow above 1, red above 2 boot counts; resets unlimited.
    constexpr std::string_view kStricter = "OBC.bootCount = - - 1 2\n";
    QCOMPARE(rowsUnder(kStricter), QStringList({"quiet.log|red|2|1", "yellow.log|red|2|1",
                                                "red.log|red|6|1", "other.log|none|0|0"}));
    // The window stored the counts: nothing is left to count under them.
    auto opened = MissionArchive::Open(LocalPath(archive_), ArchiveAccess::ReadWrite);
    QVERIFY(opened.archive);
    QCOMPARE(opened.archive->UpdateLimitCounts(ParseLimitsFile(kStricter)).passesCounted, 0);
    QCOMPARE(opened.archive->UpdateLimitCounts(ParseLimitsFile(kLimits)).passesCounted, 4);
  }

  // A log opened while the History window is open becomes a pass coloured
  // as the others.
  void aPassAddedLaterIsColoured() {
    WriteFile(dir_->filePath("limits.ini"), kLimits);
    DecoderWindow window(dir_->path(), dialogs_);
    window.ShowHistory();
    HistoryWindow& history = *window.historyWindow();
    QSignalSpy counted(&history, &HistoryWindow::LevelsCounted);
    QVERIFY(CountArrived(counted));
    const QString late = WriteFile(dir_->filePath("late.log"), PassLog({9, 9}, 0, 346600));
    window.OpenLogFiles({LocalPath(late)});
    QTRY_COMPARE(RowsShown(history).size(), 5);
    QTRY_COMPARE(RowsShown(history).last(), QStringLiteral("late.log|red|2|0"));
    QCOMPARE(history.Note()->text(),
             QStringLiteral("5 passes in %1 - limits.ini: 3 passes at red level, 1 at yellow level")
                 .arg(archive_));
  }

  // A generated pass under bounds made from its own values, "after N" runs
  // included: its frames at red and at yellow are
  // those the rules give on its CSV, frame by frame at the highest level.
  void countsAreThoseOfTheCsv() {
    const std::string log = GenerateLog({.frameCount = 400, .seed = 7, .spaced = true});
    FrameTable table;
    DecodeLogText(log, table);
    const std::vector<Column> columns = ColumnsOf(BuildCsv(table, ChannelTableCaptions(), '.'));
    // Four channels whose values vary (a constant one is beyond the bounds
    // made from it in every frame), so that yellow is the highest level of
    // some frames.
    std::string limitsText;
    for (int channel = 0, chosen = 0; channel < kChannelCount && chosen < 4; ++channel) {
      const Column& column = columns[static_cast<size_t>(channel)];
      if (std::adjacent_find(column.begin(), column.end(), std::not_equal_to<>()) == column.end())
        continue;
      limitsText += LineFor(channel, column);
      ++chosen;
    }
    const LimitsFile limits = ParseLimitsFile(limitsText);
    std::vector<LimitLevel> highest(columns[0].size(), LimitLevel::None);
    for (int channel = 0; channel < kChannelCount; ++channel) {
      if (!limits.channels[static_cast<size_t>(channel)]) continue;
      const ReferenceCount count = CountByTheRules(*limits.channels[static_cast<size_t>(channel)],
                                                   columns[static_cast<size_t>(channel)]);
      for (size_t i = 0; i < highest.size(); ++i)
        highest[i] = std::max(highest[i], count.levels[i]);
    }
    const auto red = std::count(highest.begin(), highest.end(), LimitLevel::Red);
    const auto yellow = std::count(highest.begin(), highest.end(), LimitLevel::Yellow);
    QVERIFY2(red > 0 && yellow > 0, qPrintable(QStringLiteral("%1 %2").arg(red).arg(yellow)));

    const QString generated = WriteFile(dir_->filePath("generated.log"), log);
    QCOMPARE(AddLogsToArchive(LocalPath(archive_), {LocalPath(generated)}), QString());
    WriteFile(dir_->filePath("limits.ini"), limitsText);
    DecoderWindow window(dir_->path(), dialogs_);
    window.ShowHistory();
    QSignalSpy counted(window.historyWindow(), &HistoryWindow::LevelsCounted);
    QVERIFY(CountArrived(counted));
    const QStringList rows = RowsShown(*window.historyWindow());
    const QStringList row = rows.filter(QStringLiteral("generated.log"));
    QCOMPARE(row, QStringList{QStringLiteral("generated.log|red|%1|%2").arg(red).arg(yellow)});
  }

  // A count no longer wanted stops between transactions; the passes counted
  // so far stay counted.
  void aStoppedCountKeepsWhatItCounted() {
    std::vector<std::string> logs;
    for (int i = 0; i < 40; ++i) {
      const QString name = dir_->filePath(QStringLiteral("p%1.log").arg(i));
      logs.push_back(LocalPath(WriteFile(name, PassLog({uint32_t(i % 8), 1}, 0, 400000 + i))));
    }
    QCOMPARE(AddLogsToArchive(LocalPath(archive_), logs), QString());
    const LimitsFile limits = ParseLimitsFile(kLimits);
    int reports = 0;
    const auto stopped = CountPassLevels(
        LocalPath(archive_), limits, [&](int64_t, int64_t) { ++reports; },
        [&] { return reports == 0; });
    QVERIFY(!stopped);
    QCOMPARE(reports, 1);
    auto opened = MissionArchive::Open(LocalPath(archive_), ArchiveAccess::ReadWrite);
    QVERIFY(opened.archive);
    const int64_t left = opened.archive->UpdateLimitCounts(limits).passesCounted;
    QVERIFY2(left > 0 && left < 44, qPrintable(QString::number(left)));

    const auto whole = CountPassLevels(LocalPath(archive_), limits, {}, [] { return true; });
    QVERIFY(whole && whole->levels);
    // Of the 40, boot counts 4 or 5 are yellow and 6 or 7 red: 10 each.
    const auto at = [&](LimitLevel level) {
      return std::count_if(whole->levels->begin(), whole->levels->end(),
                           [level](const auto& pass) { return pass.second.Highest() == level; });
    };
    QCOMPARE(at(LimitLevel::Red), 10 + 2);  // with red.log and other.log
    QCOMPARE(at(LimitLevel::Yellow), 10 + 1);
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString archive_;
  ScriptedDialogs dialogs_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::HistoryLimitsTest)
#include "history_limits_test.moc"
