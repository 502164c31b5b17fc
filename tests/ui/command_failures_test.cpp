// A failure forced inside each command of the window, through a view whose
// chosen operation throws: the command reports it in the status line,
// nothing escapes to the event loop, and what the command had finished
// before stays as it was.
#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <new>
#include <stdexcept>
#include <system_error>

#include "storage_test_support.h"
#include "tests/support/ui_support.h"
#include "ui/command_guard.h"
#include "ui/decoder_window.h"
#include "ui/export_commands.h"
#include "ui/info_and_exit.h"
#include "ui/info_window.h"
#include "ui/local_path.h"
#include "ui/open_command.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {
namespace {

const QString kOutOfMemory = QStringLiteral("out of memory");

// A view that records the status texts and how often each operation ran,
// and throws std::bad_alloc from one chosen call of one operation.
class FailingView final : public WindowView {
 public:
  void FailIn(const QString& operation, int call = 1, bool everyCallFrom = false) {
    failing_ = operation;
    failingCall_ = call;
    everyCallFrom_ = everyCallFrom;
  }
  int Calls(const QString& operation) const { return calls_.value(operation); }

  QStringList statuses;
  FileChoice choice{true, {}, {}};  // what the open dialog answers

  void ShowStatus(const QString& text) override {
    Step("ShowStatus");
    statuses << text;
  }
  void InitChannelCaptions() override { Step("InitChannelCaptions"); }
  void ClearValueFields() override { Step("ClearValueFields"); }
  void ShowLogList(const std::vector<std::string>&) override { Step("ShowLogList"); }
  void ShowBusy() override { Step("ShowBusy"); }
  void RefreshAfterDecode() override { Step("RefreshAfterDecode"); }
  void RefreshAfterReload(int, bool) override { Step("RefreshAfterReload"); }
  ReportRow PanelTexts(int channel) const override {
    Step("PanelTexts");
    return {"caption " + std::to_string(channel), "1,00", ""};
  }
  QImage CaptureClientArea() override {
    Step("CaptureClientArea");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    return picture;
  }
  bool IsShown() const override {
    Step("IsShown");
    return true;
  }
  void KeepSnapshot(const QImage&) override { Step("KeepSnapshot"); }
  void CloseWindows() override { Step("CloseWindows"); }
  FileChoice ChooseLogFiles() override {
    Step("ChooseLogFiles");
    return choice;
  }
  void ShowMessage(const QString&, const QString&) override { Step("ShowMessage"); }
  void ShowInformation(const QString&, const QString&) override { Step("ShowInformation"); }
  int32_t FramePosition() const override {
    Step("FramePosition");
    return 1;
  }

 private:
  void Step(const QString& operation) const {
    const int call = ++calls_[operation];
    if (operation == failing_ && (call == failingCall_ || (everyCallFrom_ && call > failingCall_)))
      throw std::bad_alloc();
  }

  QString failing_;
  int failingCall_ = 0;
  bool everyCallFrom_ = false;
  mutable QHash<QString, int> calls_;
};

// An open dialog that fails as it is shown.
class FailingDialogs final : public OperatorDialogs {
 public:
  FileChoice ChooseLogFiles(QWidget*, const QString&) override { throw std::bad_alloc(); }
  QString ChooseSavePath(QWidget*, const QString&) override { return {}; }
  void ShowMessage(QWidget*, const QString&, const QString&) override {}
  void ShowInformation(QWidget*, const QString&, const QString&) override {}
};

std::string Frames(const char* prefix, int count) {
  std::string log;
  for (int k = 1; k <= count; ++k) log += FrameLineWith(prefix + std::to_string(k), {}) + "\n";
  return log;
}

}  // namespace

class CommandFailuresTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    WriteFile(dir_.filePath("a.log"), Frames("AA", 2));
    WriteFile(dir_.filePath("b.log"), Frames("BB", 3));
  }

  void guardNamesTheReason() {
    const struct {
      std::function<void()> fail;
      QString reason;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, kOutOfMemory},
        {[] { throw std::system_error(EACCES, std::generic_category()); }, "Permission denied"},
        {[] { throw std::runtime_error("the parts disagree"); }, "the parts disagree"},
        {[] { throw 42; }, "an unexpected failure"},
    };
    for (const auto& c : cases) {
      FailingView view;
      QVERIFY(!RunGuarded(view, Stopped("Test"), c.fail));
      QCOMPARE(view.statuses, QStringList{"Test stopped: " + c.reason});
    }
  }

  // A command that ends normally is left alone; a failure to report a
  // failure leaves the status line as it was and still escapes nowhere.
  void guardLeavesNormalEndsAlone() {
    FailingView view;
    QVERIFY(RunGuarded(view, Stopped("Test"), [&view] { view.ShowStatus("done"); }));
    QCOMPARE(view.statuses, QStringList{"done"});
    view.FailIn("ShowStatus", 2);
    QVERIFY(!RunGuarded(view, Stopped("Test"), [] { throw std::bad_alloc(); }));
    QVERIFY(!RunGuarded(
        view, [](const QString&) -> QString { throw std::bad_alloc(); },
        [] { throw std::bad_alloc(); }));
    QCOMPARE(view.statuses, QStringList{"done"});
  }

  // Open stops where the failure struck: frames of the logs decoded before
  // stay, later logs are not decoded, and once the decoding had begun a
  // refresh shows what was decoded and takes the busy pointer away.
  void openStopped_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("call");
    QTest::addColumn<bool>("everyCallFrom");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("dialog") << "ChooseLogFiles" << 1 << false << 0 << 0;
    QTest::newRow("list") << "ShowLogList" << 1 << false << 0 << 0;
    QTest::newRow("before the second log") << "ShowBusy" << 2 << false << 2 << 2;
    QTest::newRow("refresh after the first log") << "RefreshAfterDecode" << 1 << false << 2 << 2;
    QTest::newRow("every refresh") << "RefreshAfterDecode" << 1 << true << 2 << 2;
  }
  void openStopped() {
    QFETCH(QString, operation);
    QFETCH(int, call);
    QFETCH(bool, everyCallFrom);
    QFETCH(int, frames);
    QFETCH(int, refreshes);
    Session session;
    session.logs = {"earlier.log"};
    FailingView view;
    view.choice = {false, dir_.path(), {"a.log", "b.log"}};
    view.FailIn(operation, call, everyCallFrom);
    OpenCommand(session, view);
    QCOMPARE(view.statuses.back(), "Open stopped: " + kOutOfMemory);
    QCOMPARE(session.frameTable.FrameCount(), frames);
    QCOMPARE(view.Calls("RefreshAfterDecode"), refreshes);
    QVERIFY(!session.commandRunning);  // the next command runs
    if (operation == "ChooseLogFiles")
      QCOMPARE(session.logs, std::vector<std::string>{"earlier.log"});
  }

  // Through the window's own menu item.
  void openStoppedInTheWindow() {
    FailingDialogs dialogs;
    DecoderWindow window(dir_.path(), dialogs);
    Ui(window).openItem->trigger();
    QCOMPARE(Ui(window).statusLine->text(), "Open stopped: " + kOutOfMemory);
  }

  // An export that fails names the file it was to write, which keeps its
  // earlier content; before any log was decoded there is no such file.
  void exportStopped_data() {
    QTest::addColumn<bool>("csv");
    QTest::addColumn<QString>("currentFile");
    QTest::addColumn<QString>("status");
    const QString log = dir_.filePath("pass.log");
    QTest::newRow("csv") << true << log << dir_.filePath("pass.csv") + " could not be written: ";
    QTest::newRow("tlm") << false << log << dir_.filePath("pass.tlm") + " could not be written: ";
    QTest::newRow("csv, no log") << true << ""
                                 << "Write CSV File stopped: ";
    QTest::newRow("tlm, no log") << false << ""
                                 << "Write TLM File stopped: ";
  }
  void exportStopped() {
    QFETCH(bool, csv);
    QFETCH(QString, currentFile);
    QFETCH(QString, status);
    WriteFile(dir_.filePath("pass.csv"), "earlier export\r\n");
    WriteFile(dir_.filePath("pass.tlm"), "earlier report\r\n");
    const QStringList before = FolderListing(dir_.path());
    Session session;
    session.currentFile = LocalPath(currentFile);
    session.frameTable.CountFrame();  // frame 1 is on screen
    FailingView view;
    view.FailIn("PanelTexts", 50);  // part way through the panel
    csv ? WriteCsvCommand(session, view) : WriteTlmCommand(session, view);
    QCOMPARE(view.statuses, QStringList{status + kOutOfMemory});
    QCOMPARE(FolderListing(dir_.path()), before);
  }

  // A snapshot stopped before its picture is saved writes nothing and keeps
  // CurrentFile whole.
  void snapshotStopped_data() {
    QTest::addColumn<QString>("operation");
    QTest::newRow("copy") << "CaptureClientArea";
    QTest::newRow("buffer") << "KeepSnapshot";
  }
  void snapshotStopped() {
    QFETCH(QString, operation);
    QTemporaryDir images;
    Session session;
    session.currentFile = LocalPath(dir_.filePath("pelix3_a.kss"));
    session.imageDir = LocalPath(images.path() + "/");
    FailingView view;
    view.FailIn(operation);
    SnapshotCommand(session, view);
    QCOMPARE(view.statuses, QStringList{"Snapshot stopped: " + kOutOfMemory});
    QCOMPARE(FromLocal(session.currentFile), dir_.filePath("pelix3_a.kss"));
    QVERIFY(QDir(images.path()).isEmpty());
  }

  // A failed Info leaves no window behind; the next Info opens one.
  void infoStopped() {
    FailingView view;
    QPointer<InfoWindow> info;
    InfoCommand(info, view, []() -> InfoWindow* { throw std::bad_alloc(); });
    QCOMPARE(view.statuses, QStringList{"Info stopped: " + kOutOfMemory});
    QVERIFY(info.isNull());
    InfoCommand(info, view);
    QVERIFY(info != nullptr && info->isVisible());
    delete info;
  }

  // Exit ends the program even when closing the windows fails. (Last: the
  // application stays in its exiting state.)
  void exitStoppedStillEnds() {
    Session session;
    FailingView view;
    view.FailIn("CloseWindows");
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] { ExitCommand(session, view); });
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(99); });
    QCOMPARE(loop.exec(), 0);
    QCOMPARE(view.statuses, QStringList{"Exit stopped: " + kOutOfMemory});
    QVERIFY(session.exiting);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::CommandFailuresTest)
#include "command_failures_test.moc"
