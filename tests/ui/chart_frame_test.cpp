// The frame in the chart: which frame a click picks (only a bar or the
// line, never blank space), and the mark of the frame shown, found in the
// chart's pixels, in every way the chart draws its rows.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>
#include <optional>

#include "ui/channel_chart.h"

namespace pelix3 {
namespace {

enum class Drawn { Bars, Line, OverlayBars, OverlaySteps, UtcLine };

// Rows 1-6 hold 1, 4, 2, -1, 3, 2; the overlay's second channel, on the same
// axis, 3 everywhere. With steps, 240 rows repeat those values: too many
// for bars side by side, few enough for a click to find its row.
// On the UTC axis, the frames are 10 s apart with a gap of 100 s after row 3.
void Draw(ChannelChart& chart, Drawn drawn) {
  const QVector<double> pattern{1, 4, 2, -1, 3, 2};
  const int rows = drawn == Drawn::OverlaySteps ? 240 : 6;
  QVector<double> values;
  std::vector<double> utc;
  for (int k = 0; k < rows; ++k) {
    values.append(pattern[k % pattern.size()]);
    utc.push_back(1797156000.0 + 10 * k + (k >= 3 ? 100 : 0));
  }
  const bool onUtc = drawn == Drawn::UtcLine;
  chart.SetFrames(
      QVector<QString>(rows), onUtc ? utc : std::vector<double>{},
      onUtc ? std::vector<TimeBreak>{{3, TimeBreakKind::Gap}} : std::vector<TimeBreak>{});
  chart.SetFrameAxis(onUtc ? FrameAxis::Utc : FrameAxis::Frames);
  const bool overlay = drawn == Drawn::OverlayBars || drawn == Drawn::OverlaySteps;
  QVector<ChartChannel> channels{{.channel = 33, .caption = "A", .unit = "V", .values = values}};
  if (overlay)
    channels.append(
        {.channel = 32, .caption = "B", .unit = "V", .values = QVector<double>(rows, 3)});
  chart.SetChannels(channels);
  chart.SetBars(drawn != Drawn::Line && drawn != Drawn::UtcLine);
  chart.replot();
}

// The mark's pointer at the top of the plot, in a colour nothing else has.
bool IsPointer(QRgb pixel) {
  return qRed(pixel) < 40 && qGreen(pixel) > 100 && qBlue(pixel) > 120 &&
         qBlue(pixel) - qGreen(pixel) < 40;
}
// The mark's band and its edges over the white plot: a pale or light teal.
bool IsBand(QRgb pixel) {
  return qRed(pixel) < 235 && qRed(pixel) > 60 && qGreen(pixel) > qRed(pixel) + 15 &&
         qBlue(pixel) > qRed(pixel) + 15;
}

// The first and last pixel column of picture's line y that isBand.
std::optional<std::pair<int, int>> Columns(const QImage& picture, int y, bool (*is)(QRgb)) {
  std::optional<std::pair<int, int>> found;
  for (int x = 0; x < picture.width(); ++x) {
    if (!is(picture.pixel(x, y))) continue;
    if (!found) found = std::pair{x, x};
    found->second = x;
  }
  return found;
}

}  // namespace

class ChartFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    chart_ = std::make_unique<ChannelChart>();
    chart_->resize(600, 300);
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
  }
  void cleanup() { chart_.reset(); }

  // A click at (row position + dx, value) moved by dy pixels picks row, or
  // nothing (0).
  void clickPicksWhatIsDrawn_data() {
    QTest::addColumn<Drawn>("drawn");
    QTest::addColumn<double>("dx");  // in rows
    QTest::addColumn<int>("row");    // where the click is aimed
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("dy");  // pixels down
    QTest::addColumn<int>("picked");
    QTest::newRow("bars: in a bar") << Drawn::Bars << 0.0 << 2 << 2.0 << 0 << 2;
    QTest::newRow("bars: just over its top") << Drawn::Bars << 0.0 << 1 << 1.0 << -3 << 1;
    QTest::newRow("bars: blank space over it") << Drawn::Bars << 0.0 << 1 << 2.0 << 0 << 0;
    QTest::newRow("bars: well over its top") << Drawn::Bars << 0.0 << 1 << 1.0 << -9 << 0;
    QTest::newRow("bars: a bar below zero") << Drawn::Bars << 0.0 << 4 << -0.5 << 0 << 4;
    QTest::newRow("bars: over a bar below zero") << Drawn::Bars << 0.0 << 4 << 0.5 << 0 << 0;
    QTest::newRow("bars: at a bar's edge") << Drawn::Bars << 0.45 << 5 << 1.0 << 0 << 5;
    QTest::newRow("line: on a point") << Drawn::Line << 0.0 << 2 << 4.0 << 0 << 2;
    QTest::newRow("line: close to a point") << Drawn::Line << 0.0 << 2 << 4.0 << 4 << 2;
    QTest::newRow("line: on a segment") << Drawn::Line << 0.25 << 2 << 3.5 << 0 << 2;
    QTest::newRow("line: below it, where a bar would be")
        << Drawn::Line << 0.0 << 2 << 2.0 << 0 << 0;
    QTest::newRow("line: above it") << Drawn::Line << 0.0 << 1 << 3.0 << 0 << 0;
    QTest::newRow("overlay: on the second's bar")
        << Drawn::OverlayBars << 0.2 << 1 << 2.5 << 0 << 1;
    QTest::newRow("overlay: over both") << Drawn::OverlayBars << 0.0 << 1 << 3.8 << 0 << 0;
    QTest::newRow("steps: on the first's step") << Drawn::OverlaySteps << 0.0 << 2 << 4.0 << 0 << 2;
    QTest::newRow("steps: under the steps") << Drawn::OverlaySteps << 0.0 << 2 << 0.5 << 0 << 0;
    QTest::newRow("utc: on a point") << Drawn::UtcLine << 0.0 << 5 << 3.0 << 0 << 5;
    QTest::newRow("utc: off the line") << Drawn::UtcLine << 0.0 << 5 << 1.0 << 0 << 0;
    // Where the segment to the next row would run, were the line not broken.
    QTest::newRow("utc: where the line breaks") << Drawn::UtcLine << 0.04 << 3 << 1.88 << 0 << 0;
  }
  void clickPicksWhatIsDrawn() {
    QFETCH(Drawn, drawn);
    QFETCH(double, dx);
    QFETCH(int, row);
    QFETCH(double, value);
    QFETCH(int, dy);
    QFETCH(int, picked);
    Draw(*chart_, drawn);
    // dx in rows: on the UTC axis, toward the next row.
    const double x =
        chart_->PositionOf(row) + dx * (chart_->PositionOf(row + 1) - chart_->PositionOf(row));
    const QPoint at(qRound(chart_->xAxis->coordToPixel(x)),
                    qRound(chart_->yAxis->coordToPixel(value)) + dy);
    QSignalSpy picks(chart_.get(), &ChannelChart::RowPicked);
    QTest::mouseClick(chart_.get(), Qt::LeftButton, {}, at);
    QCOMPARE(picks.size(), picked == 0 ? 0 : 1);
    if (picked != 0) QCOMPARE(picks.front().front().toInt(), picked);
  }

  // A double click still shows all rows again.
  void doubleClickResetsTheZoom() {
    Draw(*chart_, Drawn::Bars);
    chart_->xAxis->setRange(0.5, 5.5);
    chart_->replot();
    QTest::mouseDClick(chart_.get(), Qt::LeftButton, {}, chart_->axisRect()->center());
    QCOMPARE(chart_->xAxis->range(), QCPRange(0.5, 6.5));
  }

  // The mark stands over its row's column in bars and line, in an overlay,
  // among dense rows and on the UTC axis, and moves with the frame shown.
  void markShowsTheRow_data() {
    QTest::addColumn<Drawn>("drawn");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("next");
    QTest::newRow("bars") << Drawn::Bars << 1 << 4;
    QTest::newRow("line") << Drawn::Line << 6 << 2;
    QTest::newRow("overlay") << Drawn::OverlayBars << 3 << 5;
    QTest::newRow("dense") << Drawn::OverlaySteps << 120 << 239;
    QTest::newRow("utc") << Drawn::UtcLine << 4 << 3;
  }
  void markShowsTheRow() {
    QFETCH(Drawn, drawn);
    QFETCH(int, row);
    QFETCH(int, next);
    Draw(*chart_, drawn);
    const QRect plot = chart_->axisRect()->rect();
    // Over every bar and the line: the band's own colour shows there.
    const int bandY = qRound(chart_->yAxis->coordToPixel(4.1));
    QVERIFY(!Columns(chart_->toPixmap().toImage(), bandY, IsBand));  // nothing marked yet
    for (const int k : {row, next}) {
      chart_->MarkRow(k);
      QCOMPARE(chart_->MarkedRow(), k);
      const QImage picture = chart_->toPixmap().toImage();
      const double centre = chart_->xAxis->coordToPixel(chart_->PositionOf(k));
      const auto band = Columns(picture, bandY, IsBand);
      QVERIFY2(band, "no band");
      QVERIFY2(std::abs((band->first + band->second) / 2.0 - centre) <= 1.5,
               qPrintable(QStringLiteral("band %1-%2, row at %3")
                              .arg(band->first)
                              .arg(band->second)
                              .arg(centre)));
      QVERIFY(band->second - band->first >= 2);  // seen among dense rows too
      const auto pointer = Columns(picture, plot.top() + 1, IsPointer);
      QVERIFY2(pointer, "no pointer");
      QVERIFY(pointer->first <= centre && pointer->second >= centre);
    }
    chart_->MarkRow(0);
    QVERIFY(!Columns(chart_->toPixmap().toImage(), bandY, IsBand));
  }

  // The chart's pictures leave the mark out.
  void picturesLeaveTheMarkOut() {
    Draw(*chart_, Drawn::Bars);
    chart_->MarkRow(2);
    chart_->CopyPicture();
    const QImage picture = QApplication::clipboard()->image();
    QVERIFY(!picture.isNull());
    for (int y = 0; y < picture.height(); ++y) QVERIFY(!Columns(picture, y, IsPointer));
    const QImage shown = chart_->toPixmap().toImage();  // lays the chart out again
    QVERIFY(Columns(shown, chart_->axisRect()->top() + 1, IsPointer));
  }

  // A step beyond the view pans it, keeping its width, just far enough.
  void bringingARowIntoView_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("lower");
    QTest::newRow("in view") << 15 << 10.5;
    QTest::newRow("right of it") << 25 << 15.5;
    QTest::newRow("left of it") << 3 << 2.5;
    QTest::newRow("beyond the rows") << 41 << 10.5;
  }
  void bringingARowIntoView() {
    QFETCH(int, row);
    QFETCH(double, lower);
    chart_->SetRows(QVector<double>(40, 1.0), {}, true);
    chart_->xAxis->setRange(10.5, 20.5);
    chart_->BringRowIntoView(row);
    QCOMPARE(chart_->xAxis->range(), QCPRange(lower, lower + 10));
  }

 private:
  std::unique_ptr<ChannelChart> chart_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::ChartFrameTest)
#include "chart_frame_test.moc"
