// The chart beyond one channel: the overlay and its limits, breaks of the
// on-board time in both axis modes, the UTC axis, statistics of the frames
// in view, and pictures of the chart.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>

#include "decoder/log_decoder.h"
#include "devtools/frame_encoder.h"
#include "export/csv_writer.h"
#include "ui/channel_chart.h"
#include "ui/chart_state.h"

namespace pelix3 {
namespace {

ChartChannel Channel(int index, const QString& unit, QVector<double> values = {1, 2, 3}) {
  return {.channel = index,
          .caption = QStringLiteral("Channel %1").arg(index),
          .unit = unit,
          .values = std::move(values)};
}

// 2026-12-13T10:00:00Z
constexpr double kMorning = 1797156000;

// Frames 1-6 every 10 s from kMorning; after frame 3 the time jumps by
// 100 s, and after frame 5 the clock was reset: 200 s after its epoch,
// 2000-01-01T00:00:00Z.
std::vector<double> TimesWithGapAndReset() {
  return {kMorning, kMorning + 10, kMorning + 20, kMorning + 120, kMorning + 130, 946685000};
}
const std::vector<TimeBreak> kGapAndReset{{3, TimeBreakKind::Gap}, {5, TimeBreakKind::Reset}};

QVector<QString> Labels(int count) {
  QVector<QString> labels;
  for (int k = 1; k <= count; ++k) labels.append(QStringLiteral("L%1").arg(k, 4, 10, QChar('0')));
  return labels;
}

// The rows of the line that carry no value: where it is broken.
QVector<double> LineBreakKeys(const QCPGraph& line) {
  QVector<double> keys;
  for (auto it = line.data()->constBegin(); it != line.data()->constEnd(); ++it) {
    if (std::isnan(it->value)) keys.append(it->key);
  }
  return keys;
}

}  // namespace

class ChartOverlayTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QLocale::setDefault(QLocale::c()); }

  void init() {
    chart_ = std::make_unique<ChannelChart>();
    chart_->resize(700, 300);
    chart_->SetFrames(Labels(3), {}, {});
    chart_->SetChannels({Channel(33, "V")});
  }

  // Each step toggles one channel; the answer and the channels drawn after it.
  void overlayLimits_data() {
    QTest::addColumn<QVector<int>>("channels");
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<int>("lastAnswer");
    QTest::addColumn<QVector<int>>("drawn");
    const auto added = static_cast<int>(OverlayChange::Added);
    QTest::newRow("same unit") << QVector<int>{32} << QStringList{"V"} << added
                               << QVector<int>{33, 32};
    QTest::newRow("second unit") << QVector<int>{28} << QStringList{"mA"} << added
                                 << QVector<int>{33, 28};
    QTest::newRow("fifth channel")
        << QVector<int>{32, 28, 29, 34} << QStringList{"V", "mA", "mA", "V"}
        << static_cast<int>(OverlayChange::Full) << QVector<int>{33, 32, 28, 29};
    QTest::newRow("third unit") << QVector<int>{28, 0} << QStringList{"mA", ""}
                                << static_cast<int>(OverlayChange::ThirdUnit)
                                << QVector<int>{33, 28};
    QTest::newRow("no unit is a unit")
        << QVector<int>{0} << QStringList{""} << added << QVector<int>{33, 0};
    QTest::newRow("again removes")
        << QVector<int>{28, 32, 28} << QStringList{"mA", "V", "mA"}
        << static_cast<int>(OverlayChange::Removed) << QVector<int>{33, 32};
    QTest::newRow("a removed unit frees its axis")
        << QVector<int>{28, 28, 0} << QStringList{"mA", "mA", ""} << added << QVector<int>{33, 0};
    QTest::newRow("the chart's own channel stays")
        << QVector<int>{28, 33} << QStringList{"mA", "V"} << static_cast<int>(OverlayChange::Kept)
        << QVector<int>{33, 28};
  }
  void overlayLimits() {
    QFETCH(QVector<int>, channels);
    QFETCH(QStringList, units);
    QFETCH(int, lastAnswer);
    QFETCH(QVector<int>, drawn);
    OverlayChange answer = OverlayChange::Kept;
    for (qsizetype i = 0; i < channels.size(); ++i)
      answer = chart_->ToggleChannel(Channel(channels[i], units[i]));
    QCOMPARE(static_cast<int>(answer), lastAnswer);
    QCOMPARE(chart_->Channels(), drawn);
    // Channels of the first unit on the left axis, the other on the right.
    const QVector<QString> shownUnits = chart_->Units();
    QCOMPARE(chart_->yAxis2->visible(), shownUnits.size() == 2);
    for (int i = 0; i < drawn.size(); ++i) {
      QCPAbstractPlottable* plottable = chart_->Plottable(i);
      QCOMPARE(plottable->valueAxis(),
               i == 0 || units[channels.indexOf(drawn[i])] == "V" ? chart_->yAxis : chart_->yAxis2);
    }
    QCOMPARE(chart_->legend->visible(), drawn.size() > 1);
    QCOMPARE(chart_->legend->itemCount(), drawn.size() > 1 ? drawn.size() : 0);
  }

  // Adding a channel keeps the view the operator zoomed to; the values scale
  // their own axis.
  void addingKeepsTheView() {
    chart_->SetFrames(Labels(100), {}, {});
    chart_->SetChannels({Channel(33, "V", QVector<double>(100, 5.0))});
    chart_->xAxis->setRange(10, 30);
    QCOMPARE(chart_->ToggleChannel(Channel(28, "mA", QVector<double>(100, 4000.0))),
             OverlayChange::Added);
    QCOMPARE(chart_->xAxis->range(), QCPRange(10, 30));
    QVERIFY(chart_->yAxis2->range().contains(4000));
    QVERIFY(!chart_->yAxis->range().contains(4000));
    QCOMPARE(chart_->yAxis->label(), QStringLiteral("V"));
    QCOMPARE(chart_->yAxis2->label(), QStringLiteral("mA"));
  }

  // Bars or line, for every channel of the overlay; the bars of a row stand
  // side by side.
  void barsAndLineForEveryChannel() {
    chart_->ToggleChannel(Channel(28, "mA"));
    chart_->SetBars(false);
    for (int i = 0; i < 2; ++i) {
      QVERIFY(qobject_cast<QCPGraph*>(chart_->Plottable(i)) != nullptr);
      QCOMPARE(chart_->Plottable(i)->interface1D()->dataCount(), 3);
    }
    chart_->SetBars(true);
    chart_->replot();
    auto* first = qobject_cast<QCPBars*>(chart_->Plottable(0));
    auto* second = qobject_cast<QCPBars*>(chart_->Plottable(1));
    QVERIFY(first != nullptr && second != nullptr);
    QVERIFY(first->barsGroup() != nullptr);
    QVERIFY(first->dataPixelPosition(0).x() < second->dataPixelPosition(0).x());
  }

  // The line breaks between the frames around each break, in both axis
  // modes, and the break is shaded.
  void linesBreakAtGapsAndResets_data() {
    QTest::addColumn<int>("axis");
    QTest::newRow("frames") << static_cast<int>(FrameAxis::Frames);
    QTest::newRow("utc") << static_cast<int>(FrameAxis::Utc);
  }
  void linesBreakAtGapsAndResets() {
    QFETCH(int, axis);
    chart_->SetFrames(Labels(6), TimesWithGapAndReset(), kGapAndReset);
    chart_->SetFrameAxis(static_cast<FrameAxis>(axis));
    chart_->SetChannels({Channel(33, "V", {1, 2, 3, 4, 5, 6})});
    chart_->SetBars(false);
    const auto middle = [this](int k) {
      return (chart_->PositionOf(k) + chart_->PositionOf(k + 1)) / 2;
    };
    QCOMPARE(LineBreakKeys(*chart_->Line()), (QVector<double>{middle(3), middle(5)}));

    // The band of the gap is grey, a place of the plot without data white.
    chart_->SetBars(true);
    chart_->replot();
    const QImage picture = chart_->toPixmap().toImage();
    const int y = qRound(chart_->yAxis->coordToPixel(chart_->yAxis->range().upper)) + 3;
    const QColor inGap = picture.pixelColor(qRound(chart_->xAxis->coordToPixel(middle(3))), y);
    const QColor beside = picture.pixelColor(
        qRound(chart_->xAxis->coordToPixel((chart_->PositionOf(1) + chart_->PositionOf(2)) / 2)),
        y);
    QCOMPARE(beside, QColor(Qt::white));
    QVERIFY2(inGap.lightness() < 250 && inGap.red() == inGap.blue(), qPrintable(inGap.name()));
  }

  // UTC time under the frames; the piece after the reset follows the piece
  // before it and is labelled with its own time.
  void utcAxis() {
    chart_->SetFrames(Labels(6), TimesWithGapAndReset(), kGapAndReset);
    chart_->SetChannels({Channel(33, "V", {1, 2, 3, 4, 5, 6})});
    chart_->SetFrameAxis(FrameAxis::Utc);
    chart_->replot();
    QCOMPARE(chart_->PositionOf(4), kMorning + 120);
    QVERIFY(chart_->PositionOf(6) > chart_->PositionOf(5));
    const QVector<QString> labels = chart_->xAxis->tickVectorLabels();
    QVERIFY2(!labels.isEmpty(), "no ticks");
    QVERIFY2(labels.front().endsWith("\n2026-12-13"), qPrintable(labels.front()));
    QVERIFY2(labels.front().startsWith("10:0"), qPrintable(labels.front()));
    // The reset's piece is labelled where it starts.
    QCOMPARE(labels.back(), QStringLiteral("00:03\n2000-01-01"));
    QCOMPARE(chart_->ReadOut(2), QStringLiteral("Frame 2   L0002   2026-12-13 10:00:10   2"));
    // Back to frames, and UTC again with the same view.
    chart_->SetFrameAxis(FrameAxis::Frames);
    QCOMPARE(chart_->PositionOf(4), 4.0);
    QCOMPARE(chart_->ReadOut(2), QStringLiteral("Frame 2   L0002   2"));
  }

  // A click on a frame picks it on the UTC axis as on the frame axis.
  void pickOnTheUtcAxis() {
    chart_->SetFrames(Labels(6), TimesWithGapAndReset(), kGapAndReset);
    chart_->SetChannels({Channel(33, "V", {1, 2, 3, 4, 5, 6})});
    chart_->SetFrameAxis(FrameAxis::Utc);
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
    chart_->replot();
    QSignalSpy picked(chart_.get(), &ChannelChart::RowPicked);
    const int y = qRound(chart_->yAxis->coordToPixel(1));
    QTest::mouseClick(chart_.get(), Qt::LeftButton, {},
                      QPoint(qRound(chart_->xAxis->coordToPixel(chart_->PositionOf(5))), y));
    // In the gap, no frame is near.
    QTest::mouseClick(chart_.get(), Qt::LeftButton, {},
                      QPoint(qRound(chart_->xAxis->coordToPixel(kMorning + 70)), y));
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.front().front().toInt(), 5);
  }

  // Hovering names every channel of the overlay with its value.
  void overlayReadOut() {
    chart_->ToggleChannel(Channel(32, "V", {10, 20, 30}));
    chart_->ToggleChannel(Channel(0, "", {7, 8, 9}));
    QCOMPARE(chart_->ReadOut(2),
             QStringLiteral("Frame 2   L0002\nChannel 33: 2 V\nChannel 32: 20 V\nChannel 0: 8"));
  }

  // The panel follows zoom and pan; "Copy" puts its text on the clipboard.
  void statisticsFollowTheView() {
    chart_->SetFrames(Labels(10), {}, {});
    chart_->SetChannels({Channel(33, "V", {5, 1, 2, 3, 4, 9, 6, 7, 8, 0})});
    chart_->SetStatisticsShown(true);
    chart_->xAxis->setRange(2.5, 7.5);  // frames 3 to 7
    QCOMPARE(chart_->FramesInView(), (FrameRun{3, 7}));
    const auto statistics = chart_->StatisticsInView();
    QCOMPARE(statistics.front()->minimumFrame, 3);
    QCOMPARE(statistics.front()->maximumFrame, 6);
    QCOMPARE(statistics.front()->mean, 4.8);
    const QString expected = QStringLiteral(
        "Channel\tUnit\tFirst frame\tLast frame\tCount\tMinimum\tMinimum frame\tMaximum\t"
        "Maximum frame\tMean\tStandard deviation\n"
        "Channel 33\tV\t3\t7\t5\t2\t3\t9\t6\t4.8\t2.48193472919817\n");
    QCOMPARE(chart_->StatisticsText(), expected);
    auto* panel = chart_->findChild<QFrame*>("statisticsPanel");
    QVERIFY(panel != nullptr && !panel->isHidden());
    auto* copy = panel->findChild<QToolButton*>("statisticsCopy");
    copy->click();
    QCOMPARE(QApplication::clipboard()->text(), expected);
    chart_->xAxis->moveRange(2);  // a pan: frames 5 to 9
    copy->click();
    QVERIFY(QApplication::clipboard()->text().contains("\tV\t5\t9\t5\t"));
  }

  // Statistics of the frames in view agree with the CSV of the same frames,
  // a gap among them included.
  void statisticsAgreeWithTheCsv() {
    std::string log;
    for (uint32_t k = 1; k <= 40; ++k) {
      RawFields fields{};
      fields[0] = 1000 + 4 * k + (k > 20 ? 400 : 0);  // OBT.time, frames 21 on late
      fields[28] = (k * 37) % 1024;                   // EPS.Curr 3v3
      fields[33] = (k * k * 11) % 1024;               // SA Y Fix Volt
      log += EncodeFrameLine("PX3TM", EncodePayload(fields)) + "\n";
    }
    FrameTable table;
    DecodeLogText(log, table);
    const QStringList csvLines =
        QString::fromStdString(BuildCsv(table, ChannelTableCaptions(), '.')).split("\r\n");

    std::vector<double> times;
    QVector<double> current;
    QVector<double> volts;
    for (int32_t k = 1; k <= table.FrameCount(); ++k) {
      times.push_back(table.Entry(k)->values[0]);
      current.append(table.Entry(k)->values[28]);
      volts.append(table.Entry(k)->values[33]);
    }
    const std::vector<TimeBreak> breaks = FindTimeBreaks(times);
    QCOMPARE(breaks, (std::vector<TimeBreak>{{20, TimeBreakKind::Gap}}));
    chart_->SetFrames(Labels(40), times, breaks);
    chart_->SetChannels({Channel(28, "mA", current), Channel(33, "V", volts)});
    chart_->xAxis->setRange(10.5, 30.5);  // frames 11 to 30, across the gap
    const auto statistics = chart_->StatisticsInView();

    for (const int channel : {28, 33}) {
      std::vector<double> fromCsv;
      for (int k = 11; k <= 30; ++k) fromCsv.push_back(csvLines[k].split(';')[channel].toDouble());
      const auto low = std::min_element(fromCsv.cbegin(), fromCsv.cend());
      const auto high = std::max_element(fromCsv.cbegin(), fromCsv.cend());
      double sum = 0;
      for (const double v : fromCsv) sum += v;
      const double mean = sum / 20;
      double squares = 0;
      for (const double v : fromCsv) squares += (v - mean) * (v - mean);
      const FrameStatistics& got = *statistics[channel == 28 ? 0 : 1];
      // The CSV rounds to hundredths.
      QCOMPARE(got.count, 20);
      QVERIFY(std::fabs(got.minimum - *low) <= 0.005);
      QCOMPARE(got.minimumFrame, 11 + static_cast<int>(low - fromCsv.cbegin()));
      QVERIFY(std::fabs(got.maximum - *high) <= 0.005);
      QCOMPARE(got.maximumFrame, 11 + static_cast<int>(high - fromCsv.cbegin()));
      QVERIFY(std::fabs(got.mean - mean) <= 0.005);
      QVERIFY(std::fabs(got.standardDeviation - std::sqrt(squares / 20)) <= 0.01);
    }
  }

  // Pictures hold the caption and the axis names; SVG and PDF as text.
  void pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("png") << "chart.png";
    QTest::newRow("svg") << "chart.svg";
    QTest::newRow("pdf") << "chart.pdf";
  }
  void pictures() {
    QFETCH(QString, name);
    chart_->ToggleChannel(Channel(28, "mA"));
    chart_->SetCaption(QStringLiteral("SA Y Fix Volt (V)"));
    const QString path = dir_.filePath(name);
    QCOMPARE(chart_->SavePicture(path), QString());
    QVERIFY(chart_->xAxis->label().isEmpty());  // the screen's chart is as it was
    QCOMPARE(chart_->plotLayout()->rowCount(), 1);
    QString text;
    if (name.endsWith(".png")) {
      const QImage picture(path);
      QCOMPARE(picture.size(), chart_->size() * 2);
      return;
    }
    if (name.endsWith(".svg")) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::ReadOnly));
      QXmlStreamReader svg(&file);
      while (!svg.atEnd()) {
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == u"text")
          text += svg.readElementText(QXmlStreamReader::IncludeChildElements) + '\n';
      }
      QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
    } else {
      QProcess pdftotext;
      pdftotext.start("pdftotext", {"-layout", path, "-"});
      QVERIFY2(pdftotext.waitForFinished(), "pdftotext (Debian's poppler-utils) is needed");
      QCOMPARE(pdftotext.exitCode(), 0);
      text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    for (const char* wanted : {"SA Y Fix Volt (V)", "Frame", "mA", "Channel 28 (mA)"})
      QVERIFY2(text.contains(wanted), qPrintable(wanted + QStringLiteral(" not in:\n") + text));
  }

  // A file that cannot be written says why, and nothing is left behind.
  void pictureNotWritten() {
    const QString path = dir_.filePath("missing/chart.svg");
    QVERIFY(!chart_->SavePicture(path).isEmpty());
    QVERIFY(!QFile::exists(path));
  }

  // The axis and the panel are kept in the user's state folder, and a
  // missing or foreign file gives the defaults.
  void stateKeptBetweenRuns() {
    const QByteArray stateHome = qgetenv("XDG_STATE_HOME");
    const QByteArray home = qgetenv("HOME");
    qputenv("XDG_STATE_HOME", "relative/state");  // invalid: ignored
    qputenv("HOME", dir_.path().toLocal8Bit());
    QCOMPARE(ChartStateFile(), dir_.path() + "/.local/state/pelix3/chart.ini");
    qputenv("XDG_STATE_HOME", dir_.filePath("state").toLocal8Bit());
    const QString file = ChartStateFile();
    QCOMPARE(file, dir_.path() + "/state/pelix3/chart.ini");
    for (const auto& [name, value] : {std::pair{"XDG_STATE_HOME", stateHome}, {"HOME", home}}) {
      if (value.isNull())
        qunsetenv(name);
      else
        qputenv(name, value);
    }

    QCOMPARE(LoadChartState(file).axis, FrameAxis::Frames);
    SaveChartState(file, {.axis = FrameAxis::Utc, .statisticsShown = true});
    QCOMPARE(LoadChartState(file).axis, FrameAxis::Utc);
    QVERIFY(LoadChartState(file).statisticsShown);
    SaveChartState(file, {.axis = FrameAxis::Frames, .statisticsShown = false});
    QCOMPARE(LoadChartState(file).axis, FrameAxis::Frames);
    QVERIFY(!LoadChartState(file).statisticsShown);
    QVERIFY(QDir().mkpath(dir_.filePath("folder.ini")));
    QCOMPARE(LoadChartState(dir_.filePath("folder.ini")).axis, FrameAxis::Frames);
  }

  void copyPicture() {
    QApplication::clipboard()->clear();
    chart_->CopyPicture();
    QCOMPARE(QApplication::clipboard()->image().size(), chart_->size() * 2);
  }

 private:
  QTemporaryDir dir_;
  std::unique_ptr<ChannelChart> chart_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::ChartOverlayTest)
#include "chart_overlay_test.moc"
