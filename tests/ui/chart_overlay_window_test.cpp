// The overlay in the window: Ctrl+click and Ctrl+Space on channel buttons,
// the limits and their status notes, what a plain click and an Open keep,
// the chart's state between runs, OBT_EPOCH, and pictures saved from the
// chart's context menu.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/local_path.h"
#include "ui/window_colours.h"

namespace pelix3 {
namespace {

// Three frames, OBT.time 0, 10 and 20 s, channel 28 (EPS.Curr 3v3) raw 1..3.
std::string ThreeFrames() {
  std::string log;
  for (uint32_t k = 1; k <= 3; ++k) {
    RawFields fields{};
    fields[0] = 10 * (k - 1);
    fields[28] = k;
    log += FrameLineWith("FRM0" + std::to_string(k), fields) + "\n";
  }
  return log;
}

// Runs the chart's context menu and triggers the action of that name in it.
void ChooseInChartMenu(ChannelChart& chart, const QString& action) {
  QTimer::singleShot(0, [action] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    QAction* chosen = menu->findChild<QAction*>(action);
    QVERIFY(chosen != nullptr);
    menu->close();
    chosen->trigger();
  });
  const QPoint at = chart.axisRect()->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, chart.mapToGlobal(at));
  QApplication::sendEvent(&chart, &event);
}

}  // namespace

class ChartOverlayWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    QVERIFY(dir_.isValid());
    WriteFile(dir_.filePath("pass3.log"), ThreeFrames());
    qputenv("XDG_STATE_HOME", dir_.filePath("state").toLocal8Bit());
  }

  void init() {
    QDir(dir_.filePath("state")).removeRecursively();
    dialogs_ = ScriptedDialogs();
    window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
    window_->show();
    dialogs_.Choose(dir_.path(), {"pass3.log"});
    window_->OpenLogs();
  }

  void ctrlClickAddsAndRemoves() {
    const WindowControls ui = Ui(*window_);
    QCOMPARE(ui.chart->Channels(), QVector<int>{33});  // the Open's channel
    QTest::mouseClick(ui.channelButtons[28], Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), (QVector<int>{33, 28}));
    // The first channel keeps the caption, the choice and the highlight.
    QCOMPARE(ui.chartFrame->title(), QStringLiteral("SA Y Fix Volt (V)"));
    QCOMPARE(ui.channelButtonGroup->checkedId(), 33);
    QCOMPARE(window_->session().selectedChannel, 33);
    QCOMPARE(ui.valueFields[28]->palette().color(QPalette::Base), kPlainFieldColour);
    QCOMPARE(ui.chart->Plottable(1)->interface1D()->dataCount(), 3);
    QTest::mouseClick(ui.channelButtons[28], Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), QVector<int>{33});
    // Ctrl+click on the chart's own channel changes nothing.
    QTest::mouseClick(ui.channelButtons[33], Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), QVector<int>{33});
  }

  void ctrlSpaceOnTheFocusedButton() {
    const WindowControls ui = Ui(*window_);
    ui.channelTabs->setCurrentIndex(0);
    ui.channelButtons[32]->setFocus();
    QTest::keyClick(ui.channelButtons[32], Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), (QVector<int>{33, 32}));
    QCOMPARE(ui.channelButtonGroup->checkedId(), 33);
    QTest::keyClick(ui.channelButtons[32], Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), QVector<int>{33});
    // Space alone chooses the channel, as a click does.
    QTest::keyClick(ui.channelButtons[32], Qt::Key_Space);
    QCOMPARE(ui.channelButtonGroup->checkedId(), 32);
  }

  // A refused channel is named in the status line; the chart keeps its channels.
  void limitsAreNoted_data() {
    QTest::addColumn<QVector<int>>("added");
    QTest::addColumn<QVector<int>>("drawn");
    QTest::addColumn<QString>("status");
    QTest::newRow("third unit")
        << QVector<int>{28, 0} << QVector<int>{33, 28}
        << "OBT.time not added: its unit (no unit) would be a third beside V and mA";
    QTest::newRow("fifth channel")
        << QVector<int>{28, 32, 29, 30} << QVector<int>{33, 28, 32, 29}
        << "EPS.Curr Battery not added: the chart shows 4 channels at most";
  }
  void limitsAreNoted() {
    QFETCH(QVector<int>, added);
    QFETCH(QVector<int>, drawn);
    QFETCH(QString, status);
    const WindowControls ui = Ui(*window_);
    for (const int channel : added)
      QTest::mouseClick(ui.channelButtons[channel], Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), drawn);
    QCOMPARE(ui.statusLine->text(), status);
  }

  // A plain click shows its channel alone; an Open keeps an overlay whole.
  void plainClickAndOpen() {
    const WindowControls ui = Ui(*window_);
    QTest::mouseClick(ui.channelButtons[28], Qt::LeftButton);
    QTest::mouseClick(ui.channelButtons[29], Qt::LeftButton, Qt::ControlModifier);
    QCOMPARE(ui.chart->Channels(), (QVector<int>{28, 29}));
    dialogs_.Choose(dir_.path(), {"pass3.log"});
    window_->OpenLogs();
    QCOMPARE(ui.chart->Channels(), (QVector<int>{28, 29}));
    QCOMPARE(ui.chartFrame->title(), QStringLiteral("EPS.Curr 3v3 (mA)"));
    QCOMPARE(ui.channelButtonGroup->checkedId(), 28);
    ui.barsCheckBox->click();  // the line, for both
    QVERIFY(!ui.chart->ShowsBars());
    QCOMPARE(ui.chart->Channels(), (QVector<int>{28, 29}));
    QTest::mouseClick(ui.channelButtons[30], Qt::LeftButton);
    QCOMPARE(ui.chart->Channels(), QVector<int>{30});
    dialogs_.Choose(dir_.path(), {"pass3.log"});
    window_->OpenLogs();
    QCOMPARE(ui.chart->Channels(), QVector<int>{33});  // one channel: as designed
  }

  // The axis chosen is found again by the next window; conf.ini is never
  // written.
  void timeAxisKeptBetweenRuns() {
    const WindowControls ui = Ui(*window_);
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    ChooseInChartMenu(*ui.chart, "utcAxis");
    QCOMPARE(ui.chart->Axis(), FrameAxis::Utc);
    ChooseInChartMenu(*ui.chart, "statistics");
    QVERIFY(ui.chart->StatisticsShown());
    QVERIFY(QFile::exists(dir_.filePath("state/pelix3/chart.ini")));
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);

    DecoderWindow next(dir_.path(), dialogs_);
    QCOMPARE(Ui(next).chart->Axis(), FrameAxis::Utc);
    QVERIFY(Ui(next).chart->StatisticsShown());
    ChooseInChartMenu(*Ui(next).chart, "utcAxis");
    QCOMPARE(DecoderWindow(dir_.path(), dialogs_).session().obtEpoch, kDefaultObtEpochSeconds);
    QCOMPARE(Ui(DecoderWindow(dir_.path(), dialogs_)).chart->Axis(), FrameAxis::Frames);
  }

  // OBT.time counts from OBT_EPOCH of conf.ini.
  void epochFromTheSettingsFile() {
    QTemporaryDir program;
    WriteFile(program.filePath("conf.ini"), "OBT_EPOCH=2010-01-01T00:00:00Z\r\n");
    ScriptedDialogs dialogs;
    DecoderWindow window(program.path(), dialogs);
    dialogs.Choose(dir_.path(), {"pass3.log"});
    window.OpenLogs();
    Ui(window).chart->SetFrameAxis(FrameAxis::Utc);
    QCOMPARE(Ui(window).chart->ReadOut(3),
             QStringLiteral("Frame 3   FRM03   2010-01-01 00:00:20   32.09767"));
  }

  // The picture goes where the operator chooses, offered under the log's
  // and the channel's names in ImageDir.
  void pictureFromTheContextMenu() {
    const WindowControls ui = Ui(*window_);
    const QString path = dir_.filePath("chosen.svg");
    dialogs_.savePaths = {path};
    ChooseInChartMenu(*ui.chart, "save_svg");
    QCOMPARE(dialogs_.suggestedSavePaths,
             QStringList{QString::fromStdString(window_->session().imageDir) +
                         "pass3 - SA Y Fix Volt.svg"});
    QVERIFY(QFile::exists(path));
    QCOMPARE(ui.statusLine->text(), path + " saved");
    // Cancelled: nothing is written, the status line stays.
    ChooseInChartMenu(*ui.chart, "save_pdf");
    QCOMPARE(ui.statusLine->text(), path + " saved");
  }

  // A log named in Latin-1 bytes, not UTF-8, lends the offered picture its
  // name as it reads ("passé"), not with replacement characters.
  void pictureOfALatin1NamedLog() {
    const std::string log = LocalPath(dir_.path()) + "/pass\xE9.log";
    const auto removeLog = qScopeGuard([&] { std::filesystem::remove(log); });
    std::ofstream(log, std::ios::binary) << ThreeFrames();
    window_->OpenLogFiles({log});
    QCOMPARE(window_->session().frameTable.FrameCount(), 3);
    dialogs_.suggestedSavePaths.clear();
    ChooseInChartMenu(*Ui(*window_).chart, "save_png");
    QCOMPARE(dialogs_.suggestedSavePaths,
             QStringList{QString::fromStdString(window_->session().imageDir) +
                         QStringLiteral("pass\u00E9 - SA Y Fix Volt.png")});
  }

 private:
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DecoderWindow> window_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::ChartOverlayWindowTest)
#include "chart_overlay_window_test.moc"
