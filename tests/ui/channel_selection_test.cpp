// Choosing a channel: frame caption, highlight, and the chart's rows.
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/support/frame_table_access.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/window_colours.h"

namespace pelix3 {

class ChannelSelectionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  // Three counted frames; the second has no label, as an entry no decode
  // filled would.
  void init() {
    window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
    FrameTable& table = DecoderWindowProbe::SessionOf(*window_).frameTable;
    const char* labels[] = {"AAAAA", nullptr, "CCCCC"};
    for (int k = 1; k <= 3; ++k) {
      table.CountFrame();
      if (labels[k - 1] != nullptr) StoreLabel(table, k, labels[k - 1]);
      StoreValue(table, k, 28, 100.0 * k + 0.123456789012345);
      StoreValue(table, k, 92, -k);
    }
  }

  void captionAndHighlight_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("caption");
    QTest::newRow("with unit") << 28 << "EPS.Curr 3v3 (mA)";
    QTest::newRow("without unit") << 92 << "status";
    QTest::newRow("refresh channel") << 33 << "SA Y Fix Volt (V)";
  }
  void captionAndHighlight() {
    QFETCH(int, channel);
    QFETCH(QString, caption);
    Ui(*window_).channelButtons[channel]->click();
    QCOMPARE(window_->session().selectedChannel, channel);
    QCOMPARE(Ui(*window_).chartFrame->title(), caption);
    QCOMPARE(Ui(*window_).channelButtonGroup->checkedId(), channel);
    for (int j = 0; j < kChannelCount; ++j) {
      QCOMPARE(Ui(*window_).valueFields[j]->palette().color(QPalette::Base),
               j == channel ? QColor(255, 255, 192) : QColor(255, 255, 255));
    }
  }

  void chartHasOneRowPerFrame() {
    Ui(*window_).channelButtons[28]->click();
    const ChannelChart& chart = *Ui(*window_).chart;
    QCOMPARE(chart.RowCount(), 3);
    QCOMPARE(chart.Values(),
             (QVector<double>{100.123456789012345, 200.123456789012345, 300.123456789012345}));
    QCOMPARE(chart.RowLabel(1), QStringLiteral("AAAAA"));
    QCOMPARE(chart.RowLabel(2), QStringLiteral("2"));  // no label: the frame number
    QCOMPARE(chart.RowLabel(3), QStringLiteral("CCCCC"));
    QVERIFY(chart.ShowsBars());
    QCOMPARE(chart.Bars()->data()->size(), 3);
    QCOMPARE(chart.Line()->data()->size(), 0);
    QCOMPARE(chart.ReadOut(2), QStringLiteral("Frame 2      200.123456789012"));
    QCOMPARE(chart.ReadOut(4), QString());
  }

  // "B" redraws the same rows as a broad line; caption and colours stay.
  void toggleSwitchesBarsAndLine() {
    Ui(*window_).channelButtons[92]->click();
    Ui(*window_).barsCheckBox->click();
    const ChannelChart& chart = *Ui(*window_).chart;
    QVERIFY(!chart.ShowsBars());
    QCOMPARE(chart.Line()->data()->size(), 3);
    QCOMPARE(chart.Bars()->data()->size(), 0);
    QCOMPARE(chart.Values(), (QVector<double>{-1, -2, -3}));
    QVERIFY(chart.Line()->pen().widthF() > chart.Bars()->pen().widthF());
    QCOMPARE(chart.Bars()->pen().widthF(), 1.0);
    QCOMPARE(Ui(*window_).chartFrame->title(), QStringLiteral("status"));
    QCOMPARE(Ui(*window_).valueFields[92]->palette().color(QPalette::Base), kSelectedFieldColour);
    Ui(*window_).barsCheckBox->click();
    QVERIFY(chart.ShowsBars());
    QCOMPARE(chart.Bars()->data()->size(), 3);
  }

  // Before any file: channel 0 with no rows, nothing named or highlighted.
  void toggleBeforeAnyFile() {
    DecoderWindow window(dir_.path(), dialogs_);
    Ui(window).barsCheckBox->click();
    QVERIFY(!Ui(window).chart->ShowsBars());
    QCOMPARE(Ui(window).chart->RowCount(), 0);
    QCOMPARE(Ui(window).chart->Line()->data()->size(), 0);
    QCOMPARE(Ui(window).chartFrame->title(), QString());
    QCOMPARE(Ui(window).valueFields[0]->palette().color(QPalette::Base), kBackColour);
    Ui(window).barsCheckBox->click();
    QVERIFY(Ui(window).chart->ShowsBars());
  }

  // A channel chosen in code (after a decode) lets go of the one clicked.
  void selectingInCodeClearsTheClickedOption() {
    Ui(*window_).channelButtons[28]->click();
    window_->ChooseChannel(92);
    QCOMPARE(Ui(*window_).channelButtonGroup->checkedButton(), nullptr);
    QCOMPARE(window_->session().selectedChannel, 92);
  }

  // Zoom and pan stay within the rows; a double click shows them all again.
  void frameAxisStaysOnTheRows() {
    ChannelChart chart;
    chart.resize(400, 200);
    chart.SetRows(QVector<double>(100, 1.0), {}, true);
    chart.xAxis->setRange(10, 20);
    QCOMPARE(chart.xAxis->range(), QCPRange(10, 20));
    chart.xAxis->setRange(-50, 30);
    QCOMPARE(chart.xAxis->range(), QCPRange(0.5, 80.5));
    chart.xAxis->setRange(90, 130);
    QCOMPARE(chart.xAxis->range(), QCPRange(60.5, 100.5));
    chart.replot();
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, chart.axisRect()->rect().center());
    QCOMPARE(chart.xAxis->range(), QCPRange(0.5, 100.5));
  }

  // Hovering a row shows its frame number, label and value.
  void hoverReadOut() {
    ChannelChart chart;
    chart.resize(400, 200);
    chart.SetRows({1.5, 2.5, 3.5}, {"AAAAA", "BBBBB", "CCCCC"}, true);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.replot();
    auto* readOut = chart.findChild<QCPItemText*>();
    QVERIFY(readOut != nullptr && !readOut->visible());
    const QPoint overRow2(qRound(chart.xAxis->coordToPixel(2)),
                          qRound(chart.yAxis->coordToPixel(1)));
    QMouseEvent move(QEvent::MouseMove, overRow2, chart.mapToGlobal(overRow2), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    QVERIFY(readOut->visible());
    QCOMPARE(readOut->text(), QStringLiteral("Frame 2   BBBBB   2.5"));
  }

  // After a double click has shown every row again, the read-out names the
  // row now under the mouse, without waiting for it to move.
  void readOutFollowsTheReset() {
    ChannelChart chart;
    chart.resize(400, 200);
    chart.SetRows(QVector<double>(100, 1.0), {}, true);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    chart.xAxis->setRange(10.5, 20.5);
    chart.replot();
    const QPoint overRow15(qRound(chart.xAxis->coordToPixel(15)), chart.axisRect()->center().y());
    QMouseEvent move(QEvent::MouseMove, overRow15, chart.mapToGlobal(overRow15), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    auto* readOut = chart.findChild<QCPItemText*>();
    QCOMPARE(readOut->text(), chart.ReadOut(15));
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, overRow15);
    QCOMPARE(chart.xAxis->range(), QCPRange(0.5, 100.5));
    const int under = static_cast<int>(std::lround(chart.xAxis->pixelToCoord(overRow15.x())));
    QVERIFY(under != 15);
    QVERIFY(readOut->visible());
    QCOMPARE(readOut->text(), chart.ReadOut(under));
  }

  // The "B" box lies over the chart's lower right corner: the frame axis and
  // its last label, at the last row, stay clear of it.
  void barsBoxCoversNoAxisLabel() {
    FrameTable& table = DecoderWindowProbe::SessionOf(*window_).frameTable;
    while (table.FrameCount() < 100) table.CountFrame();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    DecoderWindowProbe::RefreshAfterDecode(*window_);
    ChannelChart& chart = *Ui(*window_).chart;
    chart.replot();
    QCOMPARE(chart.xAxis->tickVector().last(), 100.0);  // a label at the axis' end
    const QRect box = Ui(*window_).barsCheckBox->geometry().translated(-chart.pos());
    const QRect plot = chart.axisRect()->rect();
    QVERIFY(!QRect(plot.left(), plot.bottom(), plot.width(), 2).intersects(box));
    const int width = QFontMetrics(chart.xAxis->tickLabelFont())
                          .horizontalAdvance(chart.xAxis->tickVectorLabels().last());
    const int x = qRound(chart.xAxis->coordToPixel(100));
    const QRect lastLabel(x - width / 2 - 1, plot.bottom(), width + 2,
                          chart.height() - plot.bottom());
    QVERIFY(!lastLabel.intersects(box));
  }

  // The chart frame's border shows around the chart, with a caption or
  // without: the chart covers neither its top nor its left edge.
  void frameBorderShows_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("no caption") << QString();
    QTest::newRow("caption") << QStringLiteral("SA Y Fix Volt (V)");
  }
  void frameBorderShows() {
    QFETCH(QString, caption);
    QGroupBox& frame = *Ui(*window_).chartFrame;
    frame.setTitle(caption);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const QImage picture = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect chart = Ui(*window_).chart->geometry();
    const QRgb back = kBackColour.rgb();
    const auto line = [&](QPoint from, QPoint step, int count) {
      for (int i = 0; i < count; ++i, from += step) {
        if (picture.pixel(from) == back) return false;
      }
      return true;
    };
    const int afterCaption =
        chart.left() + QFontMetrics(frame.font()).horizontalAdvance(caption) + 20;
    bool top = false;
    for (int y = 0; y < chart.top() && !top; ++y) {
      top = line({afterCaption, y}, {1, 0}, chart.right() - afterCaption);
    }
    QVERIFY2(top, "no top border above the chart");
    bool left = false;
    for (int x = 0; x < chart.left() && !left; ++x)
      left = line({x, chart.top()}, {0, 1}, chart.height());
    QVERIFY2(left, "no left border beside the chart");
  }

  // Bars too narrow for an outline are drawn as lines from zero, until the
  // operator zooms in far enough to see bars.
  void denseBarsUntilZoomedIn() {
    ChannelChart chart;
    chart.resize(400, 200);
    chart.SetRows(QVector<double>(1000, 2.0), {}, true);
    QVERIFY(chart.DenseBars()->visible() && !chart.Bars()->visible());
    QCOMPARE(chart.DenseBars()->data()->size(), 1000);
    chart.xAxis->setRange(100, 150);
    QVERIFY(!chart.DenseBars()->visible() && chart.Bars()->visible());
    chart.SetRows(QVector<double>(1000, 2.0), {}, false);  // line: neither
    QVERIFY(!chart.DenseBars()->visible() && !chart.Bars()->visible());
    QVERIFY(chart.Line()->visible());
  }

 private:
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DecoderWindow> window_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::ChannelSelectionTest)
#include "channel_selection_test.moc"
