// The main window as it opens: layout, texts, colours and the settings file.
#include <sys/stat.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <set>

#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"
#include "ui/window_colours.h"

namespace pelix3 {

// Each slot builds its own DecoderWindow over dir_ with dialogs_, so windows never share state;
// settingsFile writes conf.ini into dir_ and removes it again, so no row leaves a file behind for
// the slots after it.
class DecoderWindowStartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Sets drop duplicates, so each size check counts distinct values: kChannelCount distinct
  // channels, the largest being kChannelCount - 1, and as many distinct (tab, x, y) spots, so no
  // two entries share a place.
  void layoutTableHoldsEveryChannelOnce() {
    std::set<int> channels;
    std::set<std::tuple<int, int, int>> places;
    for (const ChannelPlace& place : kChannelLayout) {
      channels.insert(place.channel);
      places.insert({place.tab, place.x, place.y});
    }
    QCOMPARE(channels.size(), size_t{kChannelCount});
    QCOMPARE(*channels.rbegin(), kChannelCount - 1);
    QCOMPARE(places.size(), size_t{kChannelCount});
  }

  // On a screen too small for it (the test platform's is 800 x 600) the
  // window opens no larger than the screen and wholly on it, and its scroll
  // bars reach every part of the designed area.
  static void ExpectOnScreenWithTheWholeAreaReachable(const DecoderWindow& window) {
    // On failure the message gives the window's position and size, e.g. "0,0 800x700" for a window
    // taller than the 600-pixel screen.
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(available.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(window.x())
                                                                   .arg(window.y())
                                                                   .arg(window.width())
                                                                   .arg(window.height())));
    const auto* scroller = window.findChild<QScrollArea*>(ControlName::kClientScroller);
    QVERIFY(scroller != nullptr);
    const QSize designed = window.findChild<QWidget*>(ControlName::kClientArea)->size();
    const QSize shown = scroller->viewport()->size();
    // A scroll bar's maximum is the part of the area that does not fit, or 0 when it all fits: a
    // 654-high area in a 560-high viewport gives 94.
    QCOMPARE(scroller->horizontalScrollBar()->maximum(),
             std::max(0, designed.width() - shown.width()));
    QCOMPARE(scroller->verticalScrollBar()->maximum(),
             std::max(0, designed.height() - shown.height()));
  }

  void opensWithTheDesignedLayout() {
    DecoderWindow window(dir_.path(), dialogs_);
    const WindowControls ui(window);
    window.show();
    // Waiting for the window to be exposed lets the layout settle, so the geometries and mapTo
    // offsets below are final.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Pelix-3 Telemetry Decoder (QX9ZZ)   * BETA *"));
    // Designed 719 x 654, widened by 81 pixels for the value fields.
    QCOMPARE(window.findChild<QWidget*>(ControlName::kClientArea)->size(), QSize(800, 654));
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    ExpectOnScreenWithTheWholeAreaReachable(window);

    QStringList tabs;
    for (int t = 0; t < ui.channelTabs->count(); ++t) tabs << ui.channelTabs->tabText(t);
    QCOMPARE(tabs, (QStringList{"EPS / BATT", "UVTRX / FUNTRX", "STAT / AMAC", "ADCS"}));
    // Index 1 is "UVTRX / FUNTRX", the tab in front when the window opens.
    QCOMPARE(ui.channelTabs->currentIndex(), 1);

    // The first column of the tab in front, top to bottom.
    std::vector<std::pair<int, int>> firstColumn;  // y, channel
    // A button counts only if it sits on page 1 and at x = 8 in tab coordinates; the pairs sort by
    // y first, so order lists the column from top to bottom.
    for (int i = 0; i < kChannelCount; ++i) {
      const QPoint at = ui.channelButtons[i]->mapTo(ui.channelTabs, QPoint());
      if (ui.channelButtons[i]->parentWidget() == ui.channelTabs->widget(1) && at.x() == 8) {
        firstColumn.push_back({at.y(), i});
      }
    }
    std::sort(firstColumn.begin(), firstColumn.end());
    std::vector<int> order;
    for (const auto& [y, channel] : firstColumn) order.push_back(channel);
    // The channel numbers follow the layout, not their numeric order.
    QCOMPARE(order, (std::vector<int>{61, 62, 63, 64, 65, 66, 11, 85, 0, 1}));

    // Channel 110 alone, half a row below the grid of "ADCS"; its field and
    // unit label beside it.
    QCOMPARE(ui.channelButtons[110]->parentWidget(), ui.channelTabs->widget(3));
    // The field is placed 144 pixels and the unit label 227 pixels right of the button's corner,
    // both on the button's row.
    const QPoint option = ui.channelButtons[110]->mapTo(ui.channelTabs, QPoint());
    QCOMPARE(option, QPoint(8, 208));
    QCOMPARE(ui.valueFields[110]->mapTo(ui.channelTabs, QPoint()), option + QPoint(144, 0));
    QCOMPARE(ui.unitLabels[110]->mapTo(ui.channelTabs, QPoint()), option + QPoint(227, 0));
    QCOMPARE(ui.channelButtons[110]->size(), QSize(137, 17));
    QCOMPARE(ui.valueFields[110]->size(), QSize(76, 19));
    // The columns right of the first move over by the widening.
    QCOMPARE(ui.channelButtons[96]->mapTo(ui.channelTabs, QPoint()), QPoint(8 + 232 + 27, 40));

    // Controls outside the panel, in client coordinates.
    QWidget* client = window.findChild<QWidget*>(ControlName::kClientArea);
    // The frame is 786 wide: the designed 705 plus the widening of 81.
    QCOMPARE(ui.chartFrame->geometry(), QRect(8, 288, 705 + 81, 329));
    QCOMPARE(ui.barsCheckBox->mapTo(client, QPoint()), QPoint(8 + 664 + 81, 288 + 304));
    QCOMPARE(ui.frameScrollBar->geometry(), QRect(624 + 81, 624, 89, 25));
    QCOMPARE(ui.snapshotPicture->geometry(), client->rect());  // fitted on resize
    QVERIFY(ui.snapshotPicture->isHidden());
    QVERIFY(ui.fileList->isHidden());

    // Names as the design gives them, spelled out here rather than taken
    // from the window's table of names.
    QCOMPARE(window.objectName(), QStringLiteral("Form1"));
    // The group's button with id 33 is the radio named Option1_33, so button ids are channel
    // numbers.
    QCOMPARE(window.findChild<QRadioButton*>("Option1_33"), ui.channelButtonGroup->button(33));
    // Channel 76 is the one field with grey text; opensWithNoData checks the same colour through
    // the field list.
    QCOMPARE(window.findChild<QLineEdit*>("Text1_76")->palette().color(QPalette::Text),
             QColor(192, 192, 192));
    QCOMPARE(window.findChild<QLabel*>("Label2_110")->text(), QStringLiteral("nT"));
    for (const char* name : {"SSTab1", "Frame1", "MSChart1", "Check1", "Command1", "Text4", "Text2",
                             "HScroll1", "List3", "Picture2", "Line1"}) {
      QVERIFY2(window.findChild<QWidget*>(name) != nullptr, name);
    }
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) menus << action->text();
    QCOMPARE(menus, (QStringList{"File", "TLM File", "Info"}));
    const std::pair<const char*, const char*> items[] = {{"MnuFile", "File"},
                                                         {"MenuFileOpen", "Open"},
                                                         {"MenuFileExit", "Exit"},
                                                         {"MnuSettings", "TLM File"},
                                                         {"WriteCSVFile", "Write CSV File"},
                                                         {"WriteTLMFile", "Write TLM File"},
                                                         {"MnuInfo", "Info"}};
    // An entry such as MnuFile may exist as a QAction or as a QMenu, so either lookup may succeed,
    // and the text comes from whichever was found.
    for (const auto& [name, text] : items) {
      const QAction* item = window.findChild<QAction*>(name);
      const QMenu* menu = window.findChild<QMenu*>(name);
      QVERIFY2(item != nullptr || menu != nullptr, name);
      QCOMPARE(item != nullptr ? item->text() : menu->title(), QString::fromLatin1(text));
    }
  }

  // The window is never shown here, so every check reads the state the constructor leaves.
  void opensWithNoData() {
    DecoderWindow window(dir_.path(), dialogs_);
    const WindowControls ui(window);
    QCOMPARE(window.session().frameTable.FrameCount(), 0);
    QCOMPARE(ui.channelButtonGroup->checkedButton(), nullptr);
    QCOMPARE(ui.chartFrame->title(), QString());
    QVERIFY(ui.barsCheckBox->isChecked());
    QCOMPARE(ui.barsCheckBox->text(), QStringLiteral("B"));
    QCOMPARE(ui.snapshotButton->text(), QStringLiteral("S"));
    // With no frames loaded, the scroll bar is disabled and rests at 1 within its fixed range of 1
    // to 32767.
    QVERIFY(!ui.frameScrollBar->isEnabled());
    QCOMPARE(ui.frameScrollBar->value(), 1);
    QCOMPARE(ui.frameScrollBar->minimum(), 1);
    QCOMPARE(ui.frameScrollBar->maximum(), 32767);
    QVERIFY(ui.frameCounter->text().isEmpty() && ui.statusLine->text().isEmpty());
    QCOMPARE(ui.fileList->count(), 0);
    QCOMPARE(ui.chart->RowCount(), 0);
    QCOMPARE(ui.chart->toolTip(), QStringLiteral("graphical value"));
    QCOMPARE(window.session().selectedChannel, 0);
    QCOMPARE(QString::fromStdString(window.session().currentFile), QString());

    // The default text colour comes from a fresh QLineEdit, so the check follows the style in use
    // and does not depend on a fixed colour.
    const QColor defaultText = QLineEdit().palette().color(QPalette::Text);
    for (int i = 0; i < kChannelCount; ++i) {
      QVERIFY(ui.valueFields[i]->text().isEmpty());
      QVERIFY(ui.valueFields[i]->isReadOnly());
      QCOMPARE(ui.valueFields[i]->palette().color(QPalette::Base), kBackColour);
      QCOMPARE(ui.valueFields[i]->palette().color(QPalette::Text),
               i == 76 ? QColor(192, 192, 192) : defaultText);
    }
    QCOMPARE(ui.statusLine->palette().color(QPalette::Text), QColor(128, 128, 128));
    QCOMPARE(ui.statusLine->palette().color(QPalette::Base), kBackColour);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(240, 240, 240));

    // Captions and units as the channel table has them, repeated captions
    // as they are.
    for (int i = 0; i < kChannelCount; ++i) {
      // kChannelTable is indexed by channel number; the conversion is given data() and size(), so
      // it needs no terminating zero.
      const ChannelSpec& spec = kChannelTable[static_cast<size_t>(i)];
      QCOMPARE(ui.channelButtons[i]->text(),
               QString::fromLatin1(spec.caption.data(), qsizetype(spec.caption.size())));
      QCOMPARE(ui.unitLabels[i]->text(),
               QString::fromLatin1(spec.unit.data(), qsizetype(spec.unit.size())));
    }
  }

  // The rows show that keys and values ignore case, that a later line overrides an earlier one,
  // that "#" lines are skipped, that CR, LF and CR LF all end a line, and that an empty IMAGE_PATH
  // leaves the image folder empty.
  void settingsFile_data() {
    QTest::addColumn<QByteArray>("conf");   // empty: no file
    QTest::addColumn<QString>("imageDir");  // "~" stands for the program's directory
    QTest::addColumn<bool>("buttonShown");
    QTest::newRow("no file") << QByteArray() << "~/" << true;
    QTest::newRow("hidden") << QByteArray("screenshot = no\r\n") << "~/" << false;
    QTest::newRow("hidden, then shown")
        << QByteArray("SCREENSHOT=NO\r\nSCREENSHOT=yes\r\n") << "~/" << true;
    QTest::newRow("path keeps its case")
        << QByteArray("# pictures\nImage_Path = /srv/Shots/Pass 7/\n") << "/srv/Shots/Pass 7/"
        << true;
    QTest::newRow("empty path") << QByteArray("IMAGE_PATH=\r") << "" << true;
  }
  void settingsFile() {
    QFETCH(QByteArray, conf);
    QFETCH(QString, imageDir);
    QFETCH(bool, buttonShown);
    // An empty conf writes no file at all, which is the "no file" case.
    if (!conf.isEmpty()) WriteFile(dir_.filePath("conf.ini"), conf.toStdString());
    DecoderWindow window(dir_.path(), dialogs_);
    QCOMPARE(QString::fromStdString(window.session().imageDir),
             imageDir.replace(QLatin1Char('~'), dir_.path()));
    // isHidden is used instead of isVisible because the window is never shown, and isVisible would
    // be false for every control.
    QCOMPARE(!Ui(window).snapshotButton->isHidden(), buttonShown);
    // Removing the file lets the next row start with no conf.ini; for the "no file" row the
    // removal has nothing to do.
    QFile::remove(dir_.filePath("conf.ini"));
  }

  void settingsFileThatIsNoFileIsIgnored() {
    // A folder named conf.ini cannot be read as settings, so the defaults apply: the program
    // folder with a trailing "/".
    QVERIFY(QDir(dir_.path()).mkdir("conf.ini"));
    {
      // The inner scope destroys this window before rmdir frees the name for the FIFO.
      DecoderWindow window(dir_.path(), dialogs_);
      QCOMPARE(QString::fromStdString(window.session().imageDir), dir_.path() + "/");
    }
    QVERIFY(QDir(dir_.path()).rmdir("conf.ini"));
    // A FIFO without a writer: opening it plainly would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(dir_.filePath("conf.ini")).constData(), 0600), 0);
    // The constructor must return without reading the FIFO, and the snapshot button keeps its
    // default of shown.
    DecoderWindow window(dir_.path(), dialogs_);
    QVERIFY(!Ui(window).snapshotButton->isHidden());
    QFile::remove(dir_.filePath("conf.ini"));
  }

 private:
  // One temporary folder serves every slot; it is deleted when the test object is destroyed.
  QTemporaryDir dir_;
  // Every window is built with the same scripted dialogs.
  ScriptedDialogs dialogs_;
};

}  // namespace pelix3

// QTEST_MAIN creates the application and runs the slots in declaration order; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(pelix3::DecoderWindowStartupTest)
#include "decoder_window_startup_test.moc"
