// The main window as it opens: layout, texts, colours and the settings file.
#include <sys/stat.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <set>

#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/form1.h"
#include "ui/window_colours.h"
#include "ui_test_support.h"

namespace pelix3 {

// Each slot builds its own Form1 on the shared temporary directory and scripted dialogs, so no
// slot uses a window that another slot left behind. Only the settings slots put a conf.ini there,
// and each removes it as its last step.
class Form1StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // The channel numbers are gathered into a set. If it holds ChannelCount distinct numbers and the
  // largest is ChannelCount - 1, then, with no negative numbers, they are exactly 0 to
  // ChannelCount - 1. The places must also be ChannelCount distinct (tab, x, y) triples.
  void layoutTableHoldsEveryChannelOnce() {
    std::set<int> channels;
    std::set<std::tuple<int, int, int>> places;
    for (const ChannelPlace& place : ChannelLayout) {
      channels.insert(place.channel);
      places.insert({place.tab, place.x, place.y});
    }
    QCOMPARE(channels.size(), size_t{ChannelCount});
    // rbegin of a std::set is its largest element.
    QCOMPARE(*channels.rbegin(), ChannelCount - 1);
    QCOMPARE(places.size(), size_t{ChannelCount});
  }

  void opensWithTheDesignedLayout() {
    Form1 window(dir_.path(), dialogs_);
    window.show();
    // Sizes and positions below are read only after the window is exposed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Pelix-3 Telemetry Decoder (QX9ZZ)   * BETA *"));
    QCOMPARE(window.centralWidget()->size(), QSize(719, 654));
    // Neither the maximize nor the minimize hint may be set. Together with equal minimum and
    // maximum sizes, this keeps the window at one size.
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QCOMPARE(window.minimumSize(), window.maximumSize());

    QStringList tabs;
    for (int t = 0; t < Ui(window).channelTabs->count(); ++t)
      tabs << Ui(window).channelTabs->tabText(t);
    QCOMPARE(tabs, (QStringList{"EPS / BATT", "UVTRX / FUNTRX", "STAT / AMAC", "ADCS"}));
    // Index 1 is "UVTRX / FUNTRX", the tab in front at start.
    QCOMPARE(Ui(window).channelTabs->currentIndex(), 1);

    // The first column of the tab in front, top to bottom.
    std::vector<std::pair<int, int>> firstColumn;  // y, channel
    // A button belongs to the first column when it sits on the front tab with its left edge at x 8
    // in channelTabs coordinates. Sorting the (y, channel) pairs then orders the column top to
    // bottom.
    for (int i = 0; i < ChannelCount; ++i) {
      const QPoint at = Ui(window).channelButtons[i]->mapTo(Ui(window).channelTabs, QPoint());
      if (Ui(window).channelButtons[i]->parentWidget() == Ui(window).channelTabs->widget(1) &&
          at.x() == 8) {
        firstColumn.push_back({at.y(), i});
      }
    }
    std::sort(firstColumn.begin(), firstColumn.end());
    std::vector<int> order;
    for (const auto& [y, channel] : firstColumn) order.push_back(channel);
    // The column does not follow channel order: 11, 85, 0 and 1 come after 61 to 66.
    QCOMPARE(order, (std::vector<int>{61, 62, 63, 64, 65, 66, 11, 85, 0, 1}));

    // Channel 110 alone, half a row below the grid of "ADCS"; its field and
    // unit label beside it.
    QCOMPARE(Ui(window).channelButtons[110]->parentWidget(), Ui(window).channelTabs->widget(3));
    // mapTo with QPoint() gives a widget's top-left corner in channelTabs coordinates. With the
    // button at (8, 208), the field must be at (152, 208) and the unit label at (208, 208).
    const QPoint option = Ui(window).channelButtons[110]->mapTo(Ui(window).channelTabs, QPoint());
    QCOMPARE(option, QPoint(8, 208));
    QCOMPARE(Ui(window).valueFields[110]->mapTo(Ui(window).channelTabs, QPoint()),
             option + QPoint(144, 0));
    QCOMPARE(Ui(window).unitLabels[110]->mapTo(Ui(window).channelTabs, QPoint()),
             option + QPoint(200, 0));
    QCOMPARE(Ui(window).channelButtons[110]->size(), QSize(137, 17));
    QCOMPARE(Ui(window).valueFields[110]->size(), QSize(49, 19));

    // Controls outside the panel, in client coordinates.
    QWidget* client = window.centralWidget();
    QCOMPARE(Ui(window).chartFrame->geometry(), QRect(8, 288, 705, 329));
    // The check box's expected point adds (664, 304) to the chart frame's origin (8, 288), giving
    // client point (672, 592).
    QCOMPARE(Ui(window).barsCheckBox->mapTo(client, QPoint()), QPoint(8 + 664, 288 + 304));
    QCOMPARE(Ui(window).frameScrollBar->geometry(), QRect(624, 624, 89, 25));
    QCOMPARE(Ui(window).snapshotPicture->geometry(), client->rect());  // fitted on resize
    QVERIFY(Ui(window).snapshotPicture->isHidden());
    QVERIFY(Ui(window).fileList->isHidden());

    // Names as the design gives them.
    QCOMPARE(window.findChild<QRadioButton*>("Option1_33"), Ui(window).channelButtons[33]);
    QCOMPARE(window.findChild<QLineEdit*>("Text1_76"), Ui(window).valueFields[76]);
    QCOMPARE(window.findChild<QLabel*>("Label2_110"), Ui(window).unitLabels[110]);
    for (const char* name : {"SSTab1", "Frame1", "MSChart1", "Check1", "Command1", "Text4", "Text2",
                             "HScroll1", "List3", "Picture2", "Line1"}) {
      // Passing the name as the message makes a failure name the widget that was not found.
      QVERIFY2(window.findChild<QWidget*>(name) != nullptr, name);
    }
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) menus << action->text();
    QCOMPARE(menus, (QStringList{"File", "TLM File", "Info"}));
    QCOMPARE(Ui(window).openItem->text(), QStringLiteral("Open"));
    QCOMPARE(Ui(window).exitItem->text(), QStringLiteral("Exit"));
    QCOMPARE(Ui(window).writeCsvItem->text(), QStringLiteral("Write CSV File"));
    QCOMPARE(Ui(window).writeTlmItem->text(), QStringLiteral("Write TLM File"));
  }

  void opensWithNoData() {
    Form1 window(dir_.path(), dialogs_);
    QCOMPARE(window.session().frameTable.FrameCount(), 0);
    // No channel button is checked, even though session().selectedChannel is 0.
    QCOMPARE(Ui(window).channelButtonGroup->checkedButton(), nullptr);
    QCOMPARE(Ui(window).chartFrame->title(), QString());
    QVERIFY(Ui(window).barsCheckBox->isChecked());
    QCOMPARE(Ui(window).barsCheckBox->text(), QStringLiteral("B"));
    QCOMPARE(Ui(window).snapshotButton->text(), QStringLiteral("S"));
    // The scroll bar starts disabled, sitting at its minimum of 1.
    QVERIFY(!Ui(window).frameScrollBar->isEnabled());
    QCOMPARE(Ui(window).frameScrollBar->value(), 1);
    QCOMPARE(Ui(window).frameScrollBar->minimum(), 1);
    QCOMPARE(Ui(window).frameScrollBar->maximum(), 32767);
    QVERIFY(Ui(window).frameCounter->text().isEmpty() && Ui(window).statusLine->text().isEmpty());
    QCOMPARE(Ui(window).fileList->count(), 0);
    QCOMPARE(Ui(window).chart->RowCount(), 0);
    QCOMPARE(Ui(window).chart->toolTip(), QStringLiteral("graphical value"));
    QCOMPARE(window.session().selectedChannel, 0);
    QCOMPARE(QString::fromStdString(window.session().currentFile), QString());

    // The expected text colour comes from a fresh QLineEdit, so it follows the platform style.
    // Only field 76 is expected in grey (192, 192, 192).
    const QColor defaultText = QLineEdit().palette().color(QPalette::Text);
    for (int i = 0; i < ChannelCount; ++i) {
      QVERIFY(Ui(window).valueFields[i]->text().isEmpty());
      QVERIFY(Ui(window).valueFields[i]->isReadOnly());
      QCOMPARE(Ui(window).valueFields[i]->palette().color(QPalette::Base), BackColour);
      QCOMPARE(Ui(window).valueFields[i]->palette().color(QPalette::Text),
               i == 76 ? QColor(192, 192, 192) : defaultText);
    }
    QCOMPARE(Ui(window).statusLine->palette().color(QPalette::Text), QColor(128, 128, 128));
    QCOMPARE(Ui(window).statusLine->palette().color(QPalette::Base), BackColour);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(240, 240, 240));

    // Captions and units from the channel table, repeated captions as they are.
    QCOMPARE(Ui(window).channelButtons[0]->text(), QStringLiteral("OBT.time"));
    QCOMPARE(Ui(window).unitLabels[0]->text(), QString());
    // Several channels share a unit or a caption, and each is compared as it stands.
    for (int i : {100, 101, 102, 110})
      QCOMPARE(Ui(window).unitLabels[i]->text(), QStringLiteral("nT"));
    QCOMPARE(Ui(window).unitLabels[28]->text(), QStringLiteral("mA"));
    for (int i : {3, 4, 5, 6})
      QCOMPARE(Ui(window).channelButtons[i]->text(), QStringLiteral("ED.lastEvent"));
    QCOMPARE(Ui(window).channelButtons[110]->text(), QStringLiteral("Magn F (calc.)"));
  }

  void settingsFile_data() {
    // A row's conf bytes are written to conf.ini only when they are not empty.
    QTest::addColumn<QByteArray>("conf");   // empty: no file
    QTest::addColumn<QString>("imageDir");  // "~" stands for the program's directory
    QTest::addColumn<bool>("buttonShown");
    // With no file, the image directory is the program directory with a trailing slash.
    QTest::newRow("no file") << QByteArray() << "~/" << true;
    // Together the rows show the expected rules: keys match in any case, spaces around '=' are
    // skipped, lines may end in CRLF, LF or a lone CR, a later key overrides an earlier one, and a
    // line starting with '#' is ignored.
    QTest::newRow("hidden") << QByteArray("screenshot = no\r\n") << "~/" << false;
    QTest::newRow("hidden, then shown")
        << QByteArray("SCREENSHOT=NO\r\nSCREENSHOT=yes\r\n") << "~/" << true;
    // The value keeps its case and its inner spaces.
    QTest::newRow("path keeps its case")
        << QByteArray("# pictures\nImage_Path = /srv/Shots/Pass 7/\n") << "/srv/Shots/Pass 7/"
        << true;
    QTest::newRow("empty path") << QByteArray("IMAGE_PATH=\r") << "" << true;
  }
  void settingsFile() {
    QFETCH(QByteArray, conf);
    QFETCH(QString, imageDir);
    QFETCH(bool, buttonShown);
    if (!conf.isEmpty()) WriteFile(dir_.filePath("conf.ini"), conf.toStdString());
    Form1 window(dir_.path(), dialogs_);
    QCOMPARE(QString::fromStdString(window.session().imageDir),
             imageDir.replace(QLatin1Char('~'), dir_.path()));
    // isHidden is used because the window is never shown, and isVisible would be false for every
    // child of an unshown window.
    QCOMPARE(!Ui(window).snapshotButton->isHidden(), buttonShown);
    QFile::remove(dir_.filePath("conf.ini"));
  }

  void settingsFileThatIsNoFileIsIgnored() {
    QVERIFY(QDir(dir_.path()).mkdir("conf.ini"));
    {
      Form1 window(dir_.path(), dialogs_);
      QCOMPARE(QString::fromStdString(window.session().imageDir), dir_.path() + "/");
    }
    QVERIFY(QDir(dir_.path()).rmdir("conf.ini"));
    // A FIFO without a writer: opening it plainly would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(dir_.filePath("conf.ini")).constData(), 0600), 0);
    Form1 window(dir_.path(), dialogs_);
    // That the constructor returns at all shows the FIFO was not read. The button stays shown, as
    // it is with no file.
    QVERIFY(!Ui(window).snapshotButton->isHidden());
    QFile::remove(dir_.filePath("conf.ini"));
  }

 private:
  // The directory and its contents are removed when the test object is destroyed. Its path is
  // passed to Form1 as the program's directory.
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

}  // namespace pelix3

// QTEST_MAIN creates the application and runs each private slot in turn, and settingsFile runs
// once per row of its _data slot.
QTEST_MAIN(pelix3::Form1StartupTest)
#include "form1_startup_test.moc"
