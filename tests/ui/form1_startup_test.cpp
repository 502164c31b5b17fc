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

class Form1StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutTableHoldsEveryChannelOnce() {
    std::set<int> channels;
    std::set<std::tuple<int, int, int>> places;
    for (const ChannelPlace& place : ChannelLayout) {
      channels.insert(place.channel);
      places.insert({place.tab, place.x, place.y});
    }
    QCOMPARE(channels.size(), size_t{ChannelCount});
    QCOMPARE(*channels.rbegin(), ChannelCount - 1);
    QCOMPARE(places.size(), size_t{ChannelCount});
  }

  void opensWithTheDesignedLayout() {
    Form1 window(dir_.path(), dialogs_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Pelix-3 Telemetry Decoder (QX9ZZ)   * BETA *"));
    QCOMPARE(window.centralWidget()->size(), QSize(719, 654));
    QVERIFY(
        !(window.windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QCOMPARE(window.minimumSize(), window.maximumSize());

    QStringList tabs;
    for (int t = 0; t < window.SSTab1->count(); ++t) tabs << window.SSTab1->tabText(t);
    QCOMPARE(tabs, (QStringList{"EPS / BATT", "UVTRX / FUNTRX", "STAT / AMAC", "ADCS"}));
    QCOMPARE(window.SSTab1->currentIndex(), 1);

    // The first column of the tab in front, top to bottom.
    std::vector<std::pair<int, int>> firstColumn;  // y, channel
    for (int i = 0; i < ChannelCount; ++i) {
      const QPoint at = window.Option1[i]->mapTo(window.SSTab1, QPoint());
      if (window.Option1[i]->parentWidget() == window.SSTab1->widget(1) && at.x() == 8) {
        firstColumn.push_back({at.y(), i});
      }
    }
    std::sort(firstColumn.begin(), firstColumn.end());
    std::vector<int> order;
    for (const auto& [y, channel] : firstColumn) order.push_back(channel);
    QCOMPARE(order, (std::vector<int>{61, 62, 63, 64, 65, 66, 11, 85, 0, 1}));

    // Channel 110 alone, half a row below the grid of "ADCS"; its field and
    // unit label beside it.
    QCOMPARE(window.Option1[110]->parentWidget(), window.SSTab1->widget(3));
    const QPoint option = window.Option1[110]->mapTo(window.SSTab1, QPoint());
    QCOMPARE(option, QPoint(8, 208));
    QCOMPARE(window.Text1[110]->mapTo(window.SSTab1, QPoint()), option + QPoint(144, 0));
    QCOMPARE(window.Label2[110]->mapTo(window.SSTab1, QPoint()), option + QPoint(200, 0));
    QCOMPARE(window.Option1[110]->size(), QSize(137, 17));
    QCOMPARE(window.Text1[110]->size(), QSize(49, 19));

    // Controls outside the panel, in client coordinates.
    QWidget* client = window.centralWidget();
    QCOMPARE(window.Frame1->geometry(), QRect(8, 288, 705, 329));
    QCOMPARE(window.Check1->mapTo(client, QPoint()), QPoint(8 + 664, 288 + 304));
    QCOMPARE(window.HScroll1->geometry(), QRect(624, 624, 89, 25));
    QCOMPARE(window.Picture2->geometry(), client->rect());  // fitted on resize
    QVERIFY(window.Picture2->isHidden());
    QVERIFY(window.List3->isHidden());

    // Names as the design gives them.
    QCOMPARE(window.findChild<QRadioButton*>("Option1_33"), window.Option1[33]);
    QCOMPARE(window.findChild<QLineEdit*>("Text1_76"), window.Text1[76]);
    QCOMPARE(window.findChild<QLabel*>("Label2_110"), window.Label2[110]);
    for (const char* name : {"SSTab1", "Frame1", "MSChart1", "Check1", "Command1", "Text4", "Text2",
                             "HScroll1", "List3", "Picture2", "Line1"}) {
      QVERIFY2(window.findChild<QWidget*>(name) != nullptr, name);
    }
    QStringList menus;
    for (QAction* action : window.menuBar()->actions()) menus << action->text();
    QCOMPARE(menus, (QStringList{"File", "TLM File", "Info"}));
    QCOMPARE(window.MenuFileOpen->text(), QStringLiteral("Open"));
    QCOMPARE(window.MenuFileExit->text(), QStringLiteral("Exit"));
    QCOMPARE(window.WriteCSVFile->text(), QStringLiteral("Write CSV File"));
    QCOMPARE(window.WriteTLMFile->text(), QStringLiteral("Write TLM File"));
  }

  void opensWithNoData() {
    Form1 window(dir_.path(), dialogs_);
    QCOMPARE(window.frameTable().FrameCount(), 0);
    QCOMPARE(window.Option1Group->checkedButton(), nullptr);
    QCOMPARE(window.Frame1->title(), QString());
    QVERIFY(window.Check1->isChecked());
    QCOMPARE(window.Check1->text(), QStringLiteral("B"));
    QCOMPARE(window.Command1->text(), QStringLiteral("S"));
    QVERIFY(!window.HScroll1->isEnabled());
    QCOMPARE(window.HScroll1->value(), 1);
    QCOMPARE(window.HScroll1->minimum(), 1);
    QCOMPARE(window.HScroll1->maximum(), 32767);
    QVERIFY(window.Text2->text().isEmpty() && window.Text4->text().isEmpty());
    QCOMPARE(window.List3->count(), 0);
    QCOMPARE(window.MSChart1->RowCount(), 0);
    QCOMPARE(window.MSChart1->toolTip(), QStringLiteral("graphical value"));
    QCOMPARE(window.selectedChannel(), 0);
    QCOMPARE(window.currentFile(), QString());

    const QColor defaultText = QLineEdit().palette().color(QPalette::Text);
    for (int i = 0; i < ChannelCount; ++i) {
      QVERIFY(window.Text1[i]->text().isEmpty());
      QVERIFY(window.Text1[i]->isReadOnly());
      QCOMPARE(window.Text1[i]->palette().color(QPalette::Base), BackColour);
      QCOMPARE(window.Text1[i]->palette().color(QPalette::Text),
               i == 76 ? QColor(192, 192, 192) : defaultText);
    }
    QCOMPARE(window.Text4->palette().color(QPalette::Text), QColor(128, 128, 128));
    QCOMPARE(window.Text4->palette().color(QPalette::Base), BackColour);
    QCOMPARE(window.palette().color(QPalette::Window), QColor(240, 240, 240));

    // Captions and units from the channel table, repeated captions as they are.
    QCOMPARE(window.Option1[0]->text(), QStringLiteral("OBT.time"));
    QCOMPARE(window.Label2[0]->text(), QString());
    for (int i : {100, 101, 102, 110}) QCOMPARE(window.Label2[i]->text(), QStringLiteral("nT"));
    QCOMPARE(window.Label2[28]->text(), QStringLiteral("mA"));
    for (int i : {3, 4, 5, 6}) QCOMPARE(window.Option1[i]->text(), QStringLiteral("ED.lastEvent"));
    QCOMPARE(window.Option1[110]->text(), QStringLiteral("Magn F (calc.)"));
  }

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
    if (!conf.isEmpty()) WriteFile(dir_.filePath("conf.ini"), conf.toStdString());
    Form1 window(dir_.path(), dialogs_);
    QCOMPARE(window.imageDir(), imageDir.replace(QLatin1Char('~'), dir_.path()));
    QCOMPARE(!window.Command1->isHidden(), buttonShown);
    QFile::remove(dir_.filePath("conf.ini"));
  }

  void settingsFileThatIsNoFileIsIgnored() {
    QVERIFY(QDir(dir_.path()).mkdir("conf.ini"));
    {
      Form1 window(dir_.path(), dialogs_);
      QCOMPARE(window.imageDir(), dir_.path() + "/");
    }
    QVERIFY(QDir(dir_.path()).rmdir("conf.ini"));
    // A FIFO without a writer: opening it plainly would wait for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(dir_.filePath("conf.ini")).constData(), 0600), 0);
    Form1 window(dir_.path(), dialogs_);
    QVERIFY(!window.Command1->isHidden());
    QFile::remove(dir_.filePath("conf.ini"));
  }

 private:
  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::Form1StartupTest)
#include "form1_startup_test.moc"
