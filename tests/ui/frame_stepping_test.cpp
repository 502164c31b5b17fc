// The ways to a frame besides dragging the scroll bar: its own keys once it
// has the focus, the frame keys from anywhere in the window, and a click on
// the chart. Each runs the bar's Change handling: the counter and the value
// fields follow.
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

constexpr int kFrames = 30;

// kFrames frames; channel 19 holds the frame number.
std::string Log() {
  std::string log;
  RawFields fields{};
  for (int k = 1; k <= kFrames; ++k) {
    fields[19] = static_cast<uint32_t>(k);
    log +=
        FrameLineWith(QStringLiteral("F%1").arg(k, 4, 10, QLatin1Char('0')).toStdString(), fields) +
        "\n";
  }
  return log;
}

enum class Focus { ScrollBar, ValueField, StatusLine, OptionButton };

// A point halfway up row k's bar (at its foot when the bar has no height).
QPoint OnBar(const ChannelChart& chart, int row) {
  const double top = chart.yAxis->coordToPixel(chart.Values().at(row - 1));
  return QPoint(qRound(chart.xAxis->coordToPixel(chart.PositionOf(row))),
                qRound((top + chart.yAxis->coordToPixel(0)) / 2));
}

}  // namespace

class FrameSteppingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    WriteFile(dir_.filePath("pass.log"), Log());
    dialogs_.Choose(dir_.path(), {"pass.log"});
    window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->OpenLogs();
  }
  void cleanup() { window_.reset(); }

  void keys_data() {
    QTest::addColumn<Focus>("focus");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("frame");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    // The scroll bar's own keys, one step per arrow or page as per click.
    QTest::newRow("bar Right") << Focus::ScrollBar << 5 << int(Qt::Key_Right) << none << 6;
    QTest::newRow("bar Left") << Focus::ScrollBar << 5 << int(Qt::Key_Left) << none << 4;
    // Page Up/Down step by the frames the chart shows: all 30 here.
    QTest::newRow("bar Page Down")
        << Focus::ScrollBar << 5 << int(Qt::Key_PageDown) << none << kFrames;
    QTest::newRow("bar Page Up") << Focus::ScrollBar << 5 << int(Qt::Key_PageUp) << none << 1;
    QTest::newRow("bar Home") << Focus::ScrollBar << 5 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("bar End") << Focus::ScrollBar << 5 << int(Qt::Key_End) << none << kFrames;
    QTest::newRow("bar Left at 1") << Focus::ScrollBar << 1 << int(Qt::Key_Left) << none << 1;
    // The frame keys from controls that have keys of their own.
    QTest::newRow("field Page Down")
        << Focus::ValueField << 5 << int(Qt::Key_PageDown) << none << kFrames;
    QTest::newRow("field Home") << Focus::ValueField << 5 << int(Qt::Key_Home) << none << 1;
    QTest::newRow("field End") << Focus::ValueField << 5 << int(Qt::Key_End) << none << kFrames;
    QTest::newRow("field Ctrl+Right") << Focus::ValueField << 5 << int(Qt::Key_Right) << ctrl << 6;
    QTest::newRow("field Ctrl+Left") << Focus::ValueField << 5 << int(Qt::Key_Left) << ctrl << 4;
    QTest::newRow("status End") << Focus::StatusLine << 5 << int(Qt::Key_End) << none << kFrames;
    QTest::newRow("status Ctrl+Right") << Focus::StatusLine << 5 << int(Qt::Key_Right) << ctrl << 6;
    QTest::newRow("option Ctrl+Right")
        << Focus::OptionButton << 5 << int(Qt::Key_Right) << ctrl << 6;
    QTest::newRow("option Page Up") << Focus::OptionButton << 5 << int(Qt::Key_PageUp) << none << 1;
    QTest::newRow("option keeps Right")
        << Focus::OptionButton << 5 << int(Qt::Key_Right) << none << 5;
    QTest::newRow("option keeps Down")
        << Focus::OptionButton << 5 << int(Qt::Key_Down) << none << 5;
  }
  void keys() {
    QFETCH(Focus, focus);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, frame);
    const WindowControls ui(*window_);
    ui.frameScrollBar->setValue(start);
    QWidget* focused = nullptr;
    switch (focus) {
      case Focus::ScrollBar:
        focused = ui.frameScrollBar;
        break;
      case Focus::ValueField:
        focused = ui.valueFields[61];
        break;
      case Focus::StatusLine:
        focused = ui.statusLine;
        break;
      case Focus::OptionButton:
        focused = ui.channelButtons[62];
        break;
    }
    focused->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), focused);
    ui.valueFields[19]->setText("stale");
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(ui.frameScrollBar->value(), frame);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#%1 / %2").arg(frame).arg(kFrames));
    // The Change handling ran exactly when the frame moved.
    QCOMPARE(ui.valueFields[19]->text(), frame == start ? "stale" : QString::number(frame));
  }

  // A click on the bar gives it the focus, as does Tab from the counter.
  void barTakesTheFocus() {
    const WindowControls ui(*window_);
    QScrollBar& bar = *ui.frameScrollBar;
    const QPoint rightArrow(bar.width() - 3, bar.height() / 2);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, rightArrow);
    QCOMPARE(QApplication::focusWidget(), &bar);
    QCOMPARE(bar.value(), 2);
    QTest::keyClick(&bar, Qt::Key_Right);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#3 / %1").arg(kFrames));

    ui.frameCounter->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(ui.frameCounter, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &bar);
  }

  // Page Up/Down step by the frames the zoomed chart shows, at least ten; a
  // click in the bar's track by one.
  void pageIsTheFramesTheChartShows() {
    const WindowControls ui(*window_);
    QScrollBar& bar = *ui.frameScrollBar;
    bar.setValue(2);
    ui.chart->xAxis->setRange(0.5, 20.5);
    QTest::keyClick(&bar, Qt::Key_PageDown);
    QCOMPARE(bar.value(), 22);
    ui.chart->xAxis->setRange(0.5, 3.5);
    QTest::keyClick(&bar, Qt::Key_PageUp);
    QCOMPARE(bar.value(), 12);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);  // what a track click does
    QCOMPARE(bar.value(), 13);
  }

  // The wheel turned down over the bar goes to later frames, up to earlier.
  void wheelOverTheBarSteps() {
    const WindowControls ui(*window_);
    QScrollBar& bar = *ui.frameScrollBar;
    const auto turn = [&bar](int delta) {
      const QPointF at(bar.width() / 2.0, bar.height() / 2.0);
      QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(&bar, &wheel);
    };
    turn(-120);
    turn(-120);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#3 / %1").arg(kFrames));
    turn(120);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#2 / %1").arg(kFrames));
  }

  // A click on a row of the chart shows that frame; a drag pans instead.
  void chartClickPicksTheFrame() {
    const WindowControls ui(*window_);
    ChannelChart& chart = *ui.chart;
    chart.replot();
    const auto over = [&](int row) { return OnBar(chart, row); };
    QTest::mouseClick(&chart, Qt::LeftButton, {}, over(17));
    QCOMPARE(ui.frameScrollBar->value(), 17);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#17 / %1").arg(kFrames));
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("17"));

    chart.xAxis->setRange(5.5, 15.5);
    chart.replot();
    const QPoint from = over(10);
    QTest::mousePress(&chart, Qt::LeftButton, {}, from);
    QTest::mouseMove(&chart, from + QPoint(60, 0));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, from + QPoint(60, 0));
    QVERIFY(chart.xAxis->range().lower < 5.5);  // panned
    QCOMPARE(ui.frameScrollBar->value(), 17);
    QCOMPARE(ui.frameCounter->text(), QStringLiteral("#17 / %1").arg(kFrames));

    // A wobble too small for a drag that still panned the view picks
    // nothing, nor does a drag the view could not follow (all rows shown).
    const auto pressMoveRelease = [&](QPoint at, QPoint by) {
      QTest::mousePress(&chart, Qt::LeftButton, {}, at);
      QTest::mouseMove(&chart, at + by);
      QTest::mouseRelease(&chart, Qt::LeftButton, {}, at + by);
    };
    chart.xAxis->setRange(5.5, 15.5);
    chart.replot();
    pressMoveRelease(over(12), QPoint(2, 0));
    QVERIFY(chart.xAxis->range().lower != 5.5);
    QCOMPARE(ui.frameScrollBar->value(), 17);
    chart.ResetView();
    chart.replot();
    const QCPRange all = chart.xAxis->range();
    pressMoveRelease(over(12), QPoint(0, QApplication::startDragDistance() + 1));
    QCOMPARE(chart.xAxis->range(), all);
    QCOMPARE(ui.frameScrollBar->value(), 17);
  }

  // A click picks only a row the chart has: none at all on an empty chart,
  // the first and the last at the plot's edges. The clicks run across the
  // bars, low enough to hit each.
  void chartPicksOnlyItsRows() {
    // Clicks further apart than a double click's reach, so each is one.
    const int step = 2 * QGuiApplication::styleHints()->mouseDoubleClickDistance() + 1;
    const auto clickAcross = [step](ChannelChart& chart) {
      chart.replot();
      const QRect plot = chart.axisRect()->rect();
      const int y = qRound(chart.yAxis->coordToPixel(0.5));
      for (int x = plot.left(); x <= plot.right(); x += step)
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(x, y));
      QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(plot.right(), y));
    };
    ChannelChart empty;
    empty.resize(400, 300);
    empty.SetRows({}, {}, true);
    QSignalSpy none(&empty, &ChannelChart::RowPicked);
    clickAcross(empty);
    QCOMPARE(none.count(), 0);

    ChannelChart three;
    three.resize(400, 300);
    three.SetRows({1.0, 2.0, 3.0}, {}, true);
    QSignalSpy picked(&three, &ChannelChart::RowPicked);
    clickAcross(three);
    QSet<int> rows;
    for (const QList<QVariant>& pick : picked) rows << pick.at(0).toInt();
    QCOMPARE(rows, (QSet<int>{1, 2, 3}));
  }

  // The chart marks the frame shown, wherever the step came from; a step
  // beyond the zoomed view brings the frame into view, keeping its width.
  void chartMarksTheFrameShown() {
    const WindowControls ui(*window_);
    ChannelChart& chart = *ui.chart;
    QScrollBar& bar = *ui.frameScrollBar;
    QCOMPARE(chart.MarkedRow(), 1);
    bar.setValue(5);
    QCOMPARE(chart.MarkedRow(), 5);
    chart.xAxis->setRange(0.5, 10.5);
    bar.setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&bar, Qt::Key_PageDown);
    QCOMPARE(bar.value(), 15);
    QCOMPARE(chart.MarkedRow(), 15);
    QCOMPARE(chart.xAxis->range(), QCPRange(5.5, 15.5));
    QTest::keyClick(&bar, Qt::Key_Home);
    QCOMPARE(chart.MarkedRow(), 1);
    QCOMPARE(chart.xAxis->range(), QCPRange(0.5, 10.5));
    chart.replot();
    QTest::mouseClick(&chart, Qt::LeftButton, {}, OnBar(chart, 7));
    QCOMPARE(bar.value(), 7);
    QCOMPARE(chart.MarkedRow(), 7);
    QCOMPARE(chart.xAxis->range(), QCPRange(0.5, 10.5));
  }

  // Before any file the bar is disabled, and the frame keys leave it.
  void keysLeaveADisabledBar() {
    DecoderWindow window(dir_.path(), dialogs_);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const WindowControls ui(window);
    ui.channelButtons[61]->setFocus(Qt::MouseFocusReason);
    for (int key : {Qt::Key_End, Qt::Key_PageDown}) {
      QTest::keyClick(ui.channelButtons[61], Qt::Key(key));
    }
    QTest::keyClick(ui.channelButtons[61], Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(ui.frameScrollBar->value(), 1);
    QCOMPARE(ui.frameCounter->text(), QString());
  }

 private:
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DecoderWindow> window_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::FrameSteppingTest)
#include "frame_stepping_test.moc"
