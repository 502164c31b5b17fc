// The scroll bar and ShowFrame: the counter and the 111 renderings.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/support/frame_table_access.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"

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
  second[38] = 1023;  // -0.00176 mA: negative, though it rounds to zero
  second[19] = 200;
  return FrameLineWith("FRM01", first) + "\n" + FrameLineWith("FRM02", second) + "\n";
}

// Field patterns that between them give each channel its extreme raw values,
// and so its widest rendering: the ends of the field, the ends of each half,
// and the thresholds of the signed readings. Frame k carries pattern k in
// every field (cut to the field's width).
constexpr std::array<uint64_t, 10> kExtremePatterns = {
    0, 1, 126, 127, 128, 32767, 32768, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

std::string ExtremesLog() {
  std::string log;
  for (const uint64_t pattern : kExtremePatterns) {
    RawFields fields{};
    for (int i = 0; i < kCutChannelCount; ++i) {
      const int width = kChannelTable[static_cast<size_t>(i)].width;
      const uint64_t low = pattern & ((uint64_t{1} << width) - 1);
      // The ends of each half, whatever the width.
      fields[static_cast<size_t>(i)] =
          static_cast<uint32_t>(pattern == 0x7FFFFFFF   ? (uint64_t{1} << (width - 1)) - 1
                                : pattern == 0x80000000 ? uint64_t{1} << (width - 1)
                                                        : low);
    }
    log += FrameLineWith("XTRM0", fields) + "\n";
  }
  return log;
}

// Whether the field shows its whole text where the line edit puts a text it
// has room for: painted, its inside is that of a field alike but for a width
// with room to spare, aligned alike. A text the line edit has no room for
// is scrolled or cut, and so differs.
bool ShowsWholeText(QLineEdit& field) {
  QLineEdit roomy;
  roomy.setFont(field.font());
  roomy.setPalette(field.palette());
  roomy.setFrame(field.hasFrame());
  roomy.setTextMargins(field.textMargins());
  roomy.setAlignment(field.alignment());
  roomy.setReadOnly(field.isReadOnly());
  roomy.resize(field.width() + 200, field.height());
  roomy.setText(field.text());
  roomy.setCursorPosition(field.cursorPosition());
  const int frame = field.hasFrame()
                        ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field)
                        : 0;
  // Inside the frame, clear of its rounded corners.
  const QRect inside = field.rect().adjusted(frame, 2 * frame, -frame, -2 * frame);
  const int shift = field.alignment() & Qt::AlignRight ? roomy.width() - field.width() : 0;
  const auto insideOf = [](QLineEdit& shown, const QRect& rect) {
    return shown.grab().toImage().copy(rect).convertToFormat(QImage::Format_ARGB32);
  };
  return insideOf(field, inside) == insideOf(roomy, inside.translated(shift, 0));
}

// Whether the field's text can be read: at least 7 points, at no less than
// 80% of the font's normal width.
bool Readable(const QLineEdit& field) {
  const QFont font = field.font();
  const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
  if (font.pointSizeF() >= 7.0 && stretch >= 80) return true;
  qWarning() << field.objectName() << field.text() << font.pointSizeF() << "pt" << stretch << "%";
  return false;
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
    QTest::newRow("fixed2 negative zero") << 2 << 38 << "-0.00";
    QTest::newRow("fixed2 zero") << 1 << 66 << "0.00";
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
    for (int i = 0; i < kChannelCount; ++i) QVERIFY(Ui(*window).valueFields[i]->text() != "stale");
  }

  // Every value field shows the widest rendering its channel can produce
  // whole, in a smaller font only where the text needs it, with caption,
  // whole value and unit as tooltip.
  void valueFieldsShowTheirWholeText() {
    auto window = OpenedWindow(ExtremesLog());
    WindowControls ui(*window);
    QCOMPARE(window->session().frameTable.FrameCount(), int(kExtremePatterns.size()));
    QStringList seen;
    for (int k = 1; k <= int(kExtremePatterns.size()); ++k) {
      ui.frameScrollBar->setValue(k);
      for (QLineEdit* field : ui.valueFields) {
        QVERIFY2(ShowsWholeText(*field) && Readable(*field),
                 qPrintable(QStringLiteral("frame %1: ").arg(k) + field->objectName() + " " +
                            field->text()));
        seen << field->text();
      }
    }
    for (int i = 0; i < kChannelCount; ++i) {
      const QString unit = ui.unitLabels[i]->text();
      QCOMPARE(ui.valueFields[i]->toolTip(), ui.channelButtons[i]->text() + ": " +
                                                 ui.valueFields[i]->text() +
                                                 (unit.isEmpty() ? QString() : " " + unit));
    }
    // The widest texts were among them: a 32-bit field's most negative
    // value and the largest calibrated current.
    QVERIFY(seen.contains("-2147483648"));
    QVERIFY(seen.contains("5288.62"));
    // Texts that fit keep the window's font.
    ui.frameScrollBar->setValue(1);
    QCOMPARE(ui.valueFields[19]->text(), QStringLiteral("0"));
    QCOMPARE(ui.valueFields[19]->font(), ui.valueFields[19]->parentWidget()->font());

    // The widest text of each format, whatever a log can carry: an eight-
    // digit hexadecimal number too.
    FrameTable& table = DecoderWindowProbe::SessionOf(*window).frameTable;
    for (int i = 0; i < kChannelCount; ++i) {
      const DisplayFormat format = kChannelTable[static_cast<size_t>(i)].display;
      StoreValue(table, 1, i, format == DisplayFormat::Hex ? -1.0 : -2147483648.0);
    }
    window->ShowFrame(1);
    QCOMPARE(ui.valueFields[50]->text(), QStringLiteral("FFFFFFFF"));
    QCOMPARE(ui.valueFields[28]->text(), QStringLiteral("-2147483648.00"));
    for (QLineEdit* field : ui.valueFields)
      QVERIFY2(ShowsWholeText(*field), qPrintable(field->text()));
  }

  // The counter shows its whole text in its place, whatever the count.
  void counterShowsItsWholeText_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("last of 10000") << 10000 << 10000 << "#10000 / 10000";
    QTest::newRow("360 of 10000") << 10000 << 360 << "#360 / 10000";
    QTest::newRow("1 of 120000") << 120000 << 1 << "#1 / 120000";
    QTest::newRow("120000 of 120000") << 120000 << 120000 << "#120000 / 120000";
    QTest::newRow("7 of 120") << 120 << 7 << "#7 / 120";
    QTest::newRow("10000 of 999999") << 999999 << 10000 << "#10000 / 999999";
  }
  void counterShowsItsWholeText() {
    QFETCH(int, count);
    QFETCH(int, position);
    QFETCH(QString, text);
    DecoderWindow window(dir_.path(), dialogs_);
    const QRect place = Ui(window).frameCounter->geometry();
    FrameTable& table = DecoderWindowProbe::SessionOf(window).frameTable;
    for (int k = 0; k < count; ++k) table.CountFrame();
    DecoderWindowProbe::RefreshAfterDecode(window);
    Ui(window).frameScrollBar->setValue(position);
    QCOMPARE(Ui(window).frameCounter->text(), text);
    QCOMPARE(Ui(window).frameCounter->geometry(), place);
    QVERIFY(ShowsWholeText(*Ui(window).frameCounter));
    QVERIFY(Readable(*Ui(window).frameCounter));
  }

  // A position past FrameCount shows empty fields, not the frame an earlier
  // log left in the table.
  void positionPastTheCountShowsNoFrame() {
    auto window = OpenedWindow(TwoFrameLog());
    WriteFile(dir_.filePath("empty.log"), "");
    dialogs_.Choose(dir_.path(), {"empty.log"});
    window->OpenLogs();
    QCOMPARE(Ui(*window).frameCounter->text(), QStringLiteral("#1 / 0"));
    for (int i = 0; i < kChannelCount; ++i) {
      QCOMPARE(Ui(*window).valueFields[i]->text(), QString());
      QCOMPARE(Ui(*window).valueFields[i]->toolTip(), Ui(*window).channelButtons[i]->text());
    }
    // Moving onto a position past the count, while the next Open lets events
    // run, shows no frame either.
    DecoderWindowProbe::SessionOf(*window).frameTable.ResetCount();
    window->ShowScrolledFrame();
    for (QLineEdit* field : Ui(*window).valueFields) QCOMPARE(field->text(), QString());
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
    for (int k = 1; k <= kFrameCapacity + 2; ++k) {
      fields[19] = static_cast<uint32_t>(k % 256);
      log += FrameLineWith("PX000", fields) + "\n";
    }
    auto window = OpenedWindow(log);
    QCOMPARE(Ui(*window).frameScrollBar->maximum(), kFrameCapacity + 2);
    Ui(*window).frameScrollBar->setValue(kFrameCapacity);
    QCOMPARE(Ui(*window).valueFields[19]->text(), QString::number(kFrameCapacity % 256));
    Ui(*window).frameScrollBar->setValue(kFrameCapacity + 2);
    QCOMPARE(Ui(*window).frameCounter->text(), QStringLiteral("#10002 / 10002"));
    QCOMPARE(Ui(*window).valueFields[19]->text(), QString::number(kFrameCapacity % 256));
    QCOMPARE(Ui(*window).statusLine->text(),
             dir_.filePath("pass.log") +
                 " - 2 of 10002 frames were not stored: the capacity is 10000 frames");
    QCOMPARE(Ui(*window).chart->RowCount(), kFrameCapacity);
    QCOMPARE(Ui(*window).chart->Values().size(), kFrameCapacity);
    // The fields still show frame 10000: no report of them as frame 10002.
    Ui(*window).writeTlmItem->trigger();
    QCOMPARE(Ui(*window).statusLine->text(),
             dir_.filePath("pass.tlm") + " could not be written: frame 10002 was not stored");
    QVERIFY(!QFile::exists(dir_.filePath("pass.tlm")));
    Ui(*window).frameScrollBar->setValue(kFrameCapacity);
    Ui(*window).writeTlmItem->trigger();
    QCOMPARE(Ui(*window).statusLine->text(), dir_.filePath("pass.tlm") + " has been written");
    QVERIFY(QFile::remove(dir_.filePath("pass.tlm")));
  }

  // A log of exactly the capacity keeps every frame: no note.
  void noNoteAtExactlyTheCapacity() {
    auto window = OpenedWindow(NumberedLog("PX", kFrameCapacity, 1));
    QCOMPARE(Ui(*window).frameScrollBar->maximum(), kFrameCapacity);
    QCOMPARE(Ui(*window).statusLine->text(), dir_.filePath("pass.log"));
  }

  // A field widened pixel by pixel from far too narrow for its text to
  // roomy: the text shows whole at every width, in no smaller a font than it
  // needs there. Each larger font is taken at the first width that shows the
  // text whole in it, the parent's font again once there is room.
  void textShowsWholeAtEveryWidth() {
    QWidget parent;
    parent.setFont(Ui(*OpenedWindow(TwoFrameLog())).valueFields[0]->parentWidget()->font());
    QLineEdit field(&parent);
    field.setReadOnly(true);
    QLineEdit narrower(&parent);  // the field a pixel narrower, in the font just taken
    narrower.setReadOnly(true);
    const QString text = QStringLiteral("-2147483648.00");
    const int wide = QFontMetrics(parent.font()).horizontalAdvance(text) + 30;
    WholeTextFonts fonts;
    int fontsTaken = 0;
    for (int width = wide - 60; width <= wide; ++width) {
      const QFont before = field.font();
      field.resize(width, 21);
      fonts.Show(field, text);
      const QString where = QStringLiteral("at %1 px in ").arg(width) + field.font().toString();
      QVERIFY2(ShowsWholeText(field), qPrintable(where));
      if (width == wide - 60 || field.font() == before) continue;
      ++fontsTaken;
      narrower.resize(width - 1, 21);
      narrower.setFont(field.font());
      narrower.setText(text);
      QVERIFY2(!ShowsWholeText(narrower), qPrintable(where + " taken late"));
    }
    QVERIFY(fontsTaken >= 3);  // the sweep went through narrowed and smaller fonts
    QCOMPARE(field.font(), parent.font());
  }

  // Far beyond the capacity, and beyond what a 16-bit control could count:
  // the bar and the counter follow the count, while the chart's frame axis
  // spans the stored frames alone and every tick is named by its frame's
  // label.
  void countsFarBeyondTheCapacity() {
    DecoderWindow window(dir_.path(), dialogs_);
    FrameTable& table = DecoderWindowProbe::SessionOf(window).frameTable;
    for (int k = 1; k <= 120000; ++k) {
      table.CountFrame();
      if (k <= kFrameCapacity) StoreLabel(table, k, QStringLiteral("L%1").arg(k).toStdString());
    }
    DecoderWindowProbe::RefreshAfterDecode(window);
    QCOMPARE(Ui(window).frameScrollBar->maximum(), 120000);
    ChannelChart& chart = *Ui(window).chart;
    QCOMPARE(chart.RowCount(), kFrameCapacity);
    QCOMPARE(chart.Values().size(), kFrameCapacity);
    chart.resize(600, 300);
    chart.replot();
    QCOMPARE(chart.xAxis->range().upper, kFrameCapacity + 0.5);
    const QVector<QString> ticks = chart.xAxis->tickVectorLabels();
    QVERIFY(!ticks.isEmpty());
    for (const QString& tick : ticks) QVERIFY2(tick.startsWith('L'), qPrintable(tick));
    Ui(window).frameScrollBar->setValue(120000);
    QCOMPARE(Ui(window).frameCounter->text(), QStringLiteral("#120000 / 120000"));
  }

 private:
  std::unique_ptr<DecoderWindow> OpenedWindow(const std::string& log);
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

std::unique_ptr<DecoderWindow> FrameNavigationTest::OpenedWindow(const std::string& log) {
  WriteFile(dir_.filePath("pass.log"), log);
  dialogs_.Choose(dir_.path(), {"pass.log"});
  auto window = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
  window->OpenLogs();
  return window;
}

}  // namespace pelix3

QTEST_MAIN(pelix3::FrameNavigationTest)
#include "frame_navigation_test.moc"
