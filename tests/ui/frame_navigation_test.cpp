// The scroll bar and ShowFrame: the counter and the 111 renderings.
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "ui/channel_chart.h"
#include "ui/form1.h"
#include "ui_test_support.h"

namespace pelix3 {
namespace {

// Two frames that between them show every display format.
std::string TwoFrameLog() {
  RawFields first{};
  first[50] = 26;          // Hex
  first[16] = 0;           // Boolean
  first[0] = 0xFFFFFFFFu;  // 32 bits read into a signed integer
  first[75] = 126;         // calibrated, shown as Integer
  first[100] = 3;
  first[101] = 4;  // channel 110 from 100..102
  RawFields second{};
  second[50] = 255;
  second[16] = 5;
  second[28] = 1023;  // a negative current
  second[19] = 200;
  return FrameLineWith("FRM01", first) + "\n" + FrameLineWith("FRM02", second) + "\n";
}

}  // namespace

class FrameNavigationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void rendersEachFormatThroughTheScrollBar_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("text");
    QTest::newRow("hex 26") << 1 << 50 << "1A";
    QTest::newRow("hex 255") << 2 << 50 << "FF";
    QTest::newRow("false") << 1 << 16 << "False";
    QTest::newRow("true") << 2 << 16 << "True";
    QTest::newRow("fixed2 of raw 0") << 1 << 28 << "4428.10";
    QTest::newRow("fixed2 negative") << 2 << 28 << "-227.07";
    QTest::newRow("integer -1") << 1 << 0 << "-1";
    QTest::newRow("integer rounded") << 1 << 75 << "227";
    QTest::newRow("magnitude") << 1 << 110 << "365";
    QTest::newRow("integer") << 2 << 19 << "200";
    QTest::newRow("zero") << 2 << 0 << "0";
  }
  void rendersEachFormatThroughTheScrollBar() {
    QFETCH(int, frame);
    QFETCH(int, channel);
    QFETCH(QString, text);
    auto window = OpenedWindow(TwoFrameLog());
    Ui(*window).frameScrollBar->setValue(frame);
    QCOMPARE(Ui(*window).frameCounter->text(), QStringLiteral("#%1 / 2").arg(frame));
    QCOMPARE(Ui(*window).valueFields[channel]->text(), text);
  }

  void movingRewritesEveryField() {
    auto window = OpenedWindow(TwoFrameLog());
    for (QLineEdit* field : Ui(*window).valueFields) field->setText("stale");
    Ui(*window).frameScrollBar->setValue(2);
    for (int i = 0; i < ChannelCount; ++i) QVERIFY(Ui(*window).valueFields[i]->text() != "stale");
  }

  void decimalSeparatorFollowsTheLocale() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto window = OpenedWindow(TwoFrameLog());
    QLocale::setDefault(QLocale::c());
    QCOMPARE(Ui(*window).valueFields[28]->text(), QStringLiteral("4428,10"));
    QCOMPARE(Ui(*window).valueFields[110]->text(), QStringLiteral("365"));
  }

  // Frames past the capacity are counted: the bar reaches them, the fields
  // keep what they showed, the status line names the log and says how many
  // were not kept, and the chart plots the stored frames.
  void framesBeyondTheCapacity() {
    std::string log;
    RawFields fields{};
    for (int k = 1; k <= FrameCapacity + 2; ++k) {
      fields[19] = static_cast<uint32_t>(k % 256);
      log += FrameLineWith("PX000", fields) + "\n";
    }
    auto window = OpenedWindow(log);
    QCOMPARE(Ui(*window).frameScrollBar->maximum(), FrameCapacity + 2);
    Ui(*window).frameScrollBar->setValue(FrameCapacity);
    QCOMPARE(Ui(*window).valueFields[19]->text(), QString::number(FrameCapacity % 256));
    Ui(*window).frameScrollBar->setValue(FrameCapacity + 2);
    QCOMPARE(Ui(*window).frameCounter->text(), QStringLiteral("#10002 / 10002"));
    QCOMPARE(Ui(*window).valueFields[19]->text(), QString::number(FrameCapacity % 256));
    QCOMPARE(Ui(*window).statusLine->text(),
             dir_.filePath("pass.log") +
                 " - 2 of 10002 frames were not stored: the capacity is 10000 frames");
    QCOMPARE(Ui(*window).chart->RowCount(), FrameCapacity);
    QCOMPARE(Ui(*window).chart->Values().size(), FrameCapacity);
  }

  // Far beyond the capacity, and beyond what a 16-bit control could count:
  // the bar and the counter follow the count, while the chart's frame axis
  // spans the stored frames alone and every tick is named by its frame's
  // label.
  void countsFarBeyondTheCapacity() {
    Form1 window(dir_.path(), dialogs_);
    FrameTable& table = window.session().frameTable;
    for (int k = 1; k <= 120000; ++k) {
      table.CountFrame();
      if (k <= FrameCapacity) table.StoreLabel(k, QStringLiteral("L%1").arg(k).toStdString());
    }
    window.RefreshAfterDecode();
    QCOMPARE(Ui(window).frameScrollBar->maximum(), 120000);
    ChannelChart& chart = *Ui(window).chart;
    QCOMPARE(chart.RowCount(), FrameCapacity);
    QCOMPARE(chart.Values().size(), FrameCapacity);
    chart.resize(600, 300);
    chart.replot();
    QCOMPARE(chart.xAxis->range().upper, FrameCapacity + 0.5);
    const QVector<QString> ticks = chart.xAxis->tickVectorLabels();
    QVERIFY(!ticks.isEmpty());
    for (const QString& tick : ticks) QVERIFY2(tick.startsWith('L'), qPrintable(tick));
    Ui(window).frameScrollBar->setValue(120000);
    QCOMPARE(Ui(window).frameCounter->text(), QStringLiteral("#120000 / 120000"));
  }

 private:
  std::unique_ptr<Form1> OpenedWindow(const std::string& log);
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

std::unique_ptr<Form1> FrameNavigationTest::OpenedWindow(const std::string& log) {
  WriteFile(dir_.filePath("pass.log"), log);
  dialogs_.Choose(dir_.path(), {"pass.log"});
  auto window = std::make_unique<Form1>(dir_.path(), dialogs_);
  window->MenuFileOpenClick();
  return window;
}

}  // namespace pelix3

QTEST_MAIN(pelix3::FrameNavigationTest)
#include "frame_navigation_test.moc"
