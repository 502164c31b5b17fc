// The main window by keyboard: Tab in reading order, the arrow keys among
// the channel buttons of the tab page shown, and a mark on the control that
// has the focus, which the snapshot never shows.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

// The channels of a tab page in reading order: rows from the top, left to
// right in each row, as the layout places them.
QList<int> ChannelsInReadingOrder(int tab) {
  std::vector<ChannelPlace> places;
  for (const ChannelPlace& place : kChannelLayout) {
    if (place.tab == tab) places.push_back(place);
  }
  std::sort(places.begin(), places.end(), [](const ChannelPlace& a, const ChannelPlace& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  QList<int> channels;
  for (const ChannelPlace& place : places) channels << place.channel;
  return channels;
}

QString NameOf(const QWidget* widget) {
  return widget == nullptr ? QStringLiteral("(none)") : widget->objectName();
}

}  // namespace

class KeyboardFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    WriteFile(dir_.filePath("pass.log"), NumberedLog("FR", 20, 1));
    dialogs_.Choose(dir_.path(), {"pass.log"});
    window_ = std::make_unique<DecoderWindow>(dir_.path(), dialogs_);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    window_->OpenLogs();  // channel 33, on the first tab, is chosen
    client_ = window_->findChild<QWidget*>(ControlName::kClientArea);
  }
  void cleanup() { window_.reset(); }

  // From the tab strip, Tab goes to the page's channel buttons (one stop:
  // the arrow keys move among them), its value fields in reading order, the
  // chart, "B", "S", the status line, the counter, the scroll bar and round
  // to the tab strip; Shift+Tab goes the same way back. Controls on the
  // other pages are never reached.
  void tabGoesInReadingOrder_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("buttonStop");     // the channel button Tab stops at
    QTest::addColumn<int>("focusedBefore");  // a channel button that had the focus, or -1
    QTest::newRow("start tab") << kStartTab << 61 << -1;
    QTest::newRow("the chosen channel's tab") << 0 << 33 << -1;
    QTest::newRow("half a row lower") << 3 << 108 << -1;
    // A button that had the focus keeps no claim on Tab on another page.
    QTest::newRow("after another page's button") << 0 << 33 << 70;
    QTest::newRow("after a button further down") << 1 << 61 << 62;
  }
  void tabGoesInReadingOrder() {
    QFETCH(int, tab);
    QFETCH(int, buttonStop);
    QFETCH(int, focusedBefore);
    const WindowControls ui(*window_);
    if (focusedBefore >= 0) {
      ui.channelTabs->setCurrentWidget(ui.channelButtons[focusedBefore]->parentWidget());
      ui.channelButtons[focusedBefore]->setFocus(Qt::MouseFocusReason);
      QCOMPARE(QApplication::focusWidget(), ui.channelButtons[focusedBefore]);
    }
    ui.channelTabs->setCurrentIndex(tab);
    QTabBar* strip = ui.channelTabs->tabBar();
    strip->setFocus(Qt::MouseFocusReason);
    QStringList expected{strip->objectName(), ControlName::ChannelButton(buttonStop)};
    // The fields follow the buttons, each group in reading order.
    for (int channel : ChannelsInReadingOrder(tab)) expected << ControlName::ValueField(channel);
    for (const QWidget* control :
         {static_cast<QWidget*>(ui.chart), static_cast<QWidget*>(ui.barsCheckBox),
          static_cast<QWidget*>(ui.snapshotButton), static_cast<QWidget*>(ui.statusLine),
          static_cast<QWidget*>(ui.frameCounter), static_cast<QWidget*>(ui.frameScrollBar)}) {
      expected << control->objectName();
    }
    expected << strip->objectName();

    QStringList forward{NameOf(QApplication::focusWidget())};
    for (qsizetype i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << NameOf(QApplication::focusWidget());
    }
    QCOMPARE(forward, expected);
    QStringList backward{NameOf(QApplication::focusWidget())};
    for (qsizetype i = 1; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward << NameOf(QApplication::focusWidget());
    }
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(backward, expected);
  }

  // The arrow keys move to the nearest button that way on the page shown,
  // in line first; where the page has none that way the focus stays,
  // although a button of another page lies there.
  void arrowKeysStayOnThePageShown_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("down the column") << 1 << 61 << int(Qt::Key_Down) << 62;
    QTest::newRow("along the row") << 1 << 62 << int(Qt::Key_Right) << 69;
    QTest::newRow("back along the row") << 1 << 69 << int(Qt::Key_Left) << 62;
    QTest::newRow("up the column") << 1 << 62 << int(Qt::Key_Up) << 61;
    // Channel 51 of the first tab lies nearer below, on its hidden page.
    QTest::newRow("over an empty row") << 1 << 74 << int(Qt::Key_Down) << 68;
    // Below 110 only other pages have buttons (1 and 25 at y = 3240).
    QTest::newRow("last on its page") << 3 << 110 << int(Qt::Key_Down) << 110;
    QTest::newRow("first on its page") << 1 << 61 << int(Qt::Key_Up) << 61;
    QTest::newRow("left edge") << 2 << 2 << int(Qt::Key_Left) << 2;
  }
  void arrowKeysStayOnThePageShown() {
    QFETCH(int, tab);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    const WindowControls ui(*window_);
    ui.channelTabs->setCurrentIndex(tab);
    ui.channelButtons[from]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(ui.channelButtons[from], Qt::Key(key));
    QCOMPARE(NameOf(QApplication::focusWidget()), ControlName::ChannelButton(to));
    QCOMPARE(ui.channelTabs->currentIndex(), tab);
    // Moving from an unchosen button chooses nothing.
    QCOMPARE(window_->session().selectedChannel, 33);
  }

  // From the chosen channel's button an arrow key chooses the one it
  // reaches, as in every group of option buttons.
  void arrowKeysCarryTheChoice() {
    const WindowControls ui(*window_);
    QTest::mouseClick(ui.channelButtons[61], Qt::LeftButton);
    QCOMPARE(window_->session().selectedChannel, 61);
    QTest::keyClick(ui.channelButtons[61], Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), ui.channelButtons[62]);
    QVERIFY(ui.channelButtons[62]->isChecked());
    QCOMPARE(window_->session().selectedChannel, 62);
    QCOMPARE(ui.chartFrame->title(), QStringLiteral("UVTRX.DownlinkType"));
  }

  // Every Tab stop shows a mark around it once Tab brought the focus there;
  // a mouse press puts the marks away until the next key.
  void everyStopShowsAMark() {
    const WindowControls ui(*window_);
    const QImage unfocused = Unfocused();
    ui.channelTabs->tabBar()->setFocus(Qt::MouseFocusReason);
    QSet<QWidget*> seen;
    while (true) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      if (seen.contains(focused)) break;
      seen << focused;
      QCoreApplication::processEvents();
      const QRect around = Around(*focused);
      QVERIFY2(client_->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(around) !=
                   unfocused.copy(around),
               qPrintable(NameOf(focused) + " shows no focus mark"));
    }
    QCOMPARE(seen.size(), ChannelsInReadingOrder(kStartTab).size() + 8);

    QTest::mouseClick(ui.chart, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(QApplication::focusWidget(), ui.chart);
    QCoreApplication::processEvents();
    const QRect around = Around(*ui.chart);
    QCOMPARE(Grab().copy(around), unfocused.copy(around));
    QTest::keyClick(ui.chart, Qt::Key_Shift);
    QCoreApplication::processEvents();
    QVERIFY(Grab().copy(around) != unfocused.copy(around));
  }

  // Wherever the focus lands at start, the window looks as without focus;
  // a snapshot taken while a control shows its mark shows none.
  void startAndSnapshotShowNoMark() {
    const WindowControls ui(*window_);
    QCoreApplication::processEvents();
    const QImage atStart = Grab();
    QCOMPARE(atStart, Unfocused());
    // The second snapshot shows the status text the first one left.
    ui.snapshotButton->click();
    ui.snapshotButton->click();
    const QImage firstPicture = ui.snapshotPicture->pixmap().toImage();

    ui.frameCounter->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(ui.frameCounter, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ui.frameScrollBar);
    QCoreApplication::processEvents();
    QVERIFY(Grab() != Unfocused());  // the mark shows
    ui.snapshotButton->click();
    QCOMPARE(ui.snapshotPicture->pixmap().toImage(), firstPicture);
    QCOMPARE(QApplication::focusWidget(), ui.frameScrollBar);
  }

 private:
  QImage Grab() const { return client_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The client area with no control focused; the focus stays where it was.
  QImage Unfocused() const {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr) focused->clearFocus();
    QCoreApplication::processEvents();
    const QImage picture = Grab();
    if (focused != nullptr) focused->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    return picture;
  }

  // The control and a few pixels around it, in the client area.
  QRect Around(const QWidget& control) const {
    return QRect(control.mapTo(client_, QPoint(0, 0)), control.size())
        .adjusted(-3, -3, 3, 3)
        .intersected(client_->rect());
  }

  QTemporaryDir dir_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<DecoderWindow> window_;
  QWidget* client_ = nullptr;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::KeyboardFocusTest)
#include "keyboard_focus_test.moc"
