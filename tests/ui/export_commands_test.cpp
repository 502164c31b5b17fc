// The export commands driven through the window's menu items and its "S"
// button: the CSV of all frames, the TLM report of the frame on screen and
// the window snapshot with its converter. Values are shown and written with
// a decimal comma throughout.

#include <sys/prctl.h>
#include <sys/wait.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "decoder/channel_table.h"
#include "devtools/log_generator.h"
#include "storage_test_support.h"
#include "tests/support/numbered_frames.h"
#include "tests/support/ui_support.h"
#include "ui/command_guard.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

const QByteArray kLineEnd = "\r\n";

// Frame k carries OBT.time 100 + k; frame 2 has EPS.Curr 3v3 at raw 1000
// (-122.41 mA), frame 3 SA +Y Deploy+ Curr at raw 1023 (-0.00176 mA), every
// frame MagFluxDensRaw X at raw 1 (72.99 nT).
std::string Log(int frameCount) {
  return "pass header, not a frame\n" +
         NumberedFrames("FR", 1, frameCount, [](int k, RawFields& fields) {
           fields[0] = static_cast<uint32_t>(100 + k);
           fields[28] = k == 2 ? 1000 : 0;
           fields[38] = k == 3 ? 1023 : 0;  // -0.00176 mA in frame 3
           fields[100] = 1;
         });
}

// The lines of a file that must end every line, the last one included, with
// CR LF.
QList<QByteArray> CrLfLines(const QByteArray& bytes) {
  if (!bytes.endsWith(kLineEnd)) return {};
  QList<QByteArray> lines = bytes.chopped(1).split('\n');
  for (QByteArray& line : lines) {
    if (!line.endsWith('\r')) return {};
    line.chop(1);
  }
  return lines;
}

// A window over its own program folder (ImageDir), with scripted dialogs.
struct TestWindow {
  explicit TestWindow(const QString& programDirectory)
      : window(std::make_unique<DecoderWindow>(programDirectory, dialogs)), ui(*window) {}
  void Open(const QString& directory, const QString& name) {
    dialogs.Choose(directory, {name});
    ui.openItem->trigger();
  }
  ScriptedDialogs dialogs;
  std::unique_ptr<DecoderWindow> window;
  WindowControls ui;
};

// While it lives, processes this program starts, detached ones included,
// stay its children (it is their subreaper): whether a converter was started
// is known at once, without waiting to see what it would do.
class AdoptedProcesses {
 public:
  AdoptedProcesses() {
    WaitForAll();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
  ~AdoptedProcesses() {
    WaitForAll();
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  }
  AdoptedProcesses(const AdoptedProcesses&) = delete;
  AdoptedProcesses& operator=(const AdoptedProcesses&) = delete;

  // Whether a process was started meanwhile, whether it still runs or not.
  bool AnyStarted() const {
    siginfo_t info{};
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0;
  }

 private:
  static void WaitForAll() {
    while (::waitpid(-1, nullptr, 0) > 0) {
    }
  }
};

// The search path for the converter: the built one, or an empty folder. The
// test program's own folder holds no converter, so the search path decides.
void ConverterOnPath(bool present, const QString& emptyFolder) {
  qputenv("PATH", present ? QByteArray(NCONVERT_DIR) : QFile::encodeName(emptyFolder));
}

}  // namespace

class ExportCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QVERIFY(noConverter_.isValid());
    ConverterOnPath(false, noConverter_.path());
  }
  // Fresh folders for every test and row.
  void init() {
    logsDir_.emplace();
    programDir_.emplace();
    QVERIFY(logsDir_->isValid() && programDir_->isValid());
    logs_ = QDir(logsDir_->path());
    program_ = QDir(programDir_->path());
  }
  void cleanup() { ConverterOnPath(false, noConverter_.path()); }

  // Header of the panel's captions, one line of 111 "0.00" values per frame
  // in frame order, CR LF after every line, the user's decimal comma.
  void csvFile() {
    WriteFile(logs_.absoluteFilePath("pass.log"), Log(3));
    TestWindow s(program_.absolutePath());
    s.Open(logs_.absolutePath(), "pass.log");
    s.ui.writeCsvItem->trigger();

    const QString path = logs_.absoluteFilePath("pass.csv");
    QCOMPARE(s.ui.statusLine->text(), path + " has been written");
    const QList<QByteArray> lines = CrLfLines(ReadBytes(path));
    QCOMPARE(lines.size(), 4);
    QByteArray header;
    for (const ChannelSpec& spec : kChannelTable)
      header += QByteArray(spec.caption.data(), qsizetype(spec.caption.size())) + ";";
    QCOMPARE(lines[0], header);
    for (int k = 1; k <= 3; ++k) {
      const QList<QByteArray> fields = lines[k].split(';');
      QCOMPARE(fields.size(), kChannelCount + 1);  // every field closed by ";"
      QCOMPARE(fields.back(), QByteArray());
      QCOMPARE(fields[0], QByteArray::number(100 + k) + ",00");
      QCOMPARE(fields[28], k == 2 ? QByteArray("-122,41") : QByteArray("4428,10"));
      QCOMPARE(fields[100], QByteArray("72,99"));  // the stored value, not the field's "73"
      QCOMPARE(fields[38], k == 3 ? QByteArray("-0,00") : QByteArray("555,61"));
      static const QRegularExpression value("^-?\\d+,\\d\\d$");
      for (int i = 0; i < kChannelCount; ++i) {
        QVERIFY2(value.match(QString::fromLatin1(fields[i])).hasMatch(), fields[i].constData());
      }
    }
  }

  // The report of the frame under the scroll bar, from the panel's texts.
  void tlmFile() {
    WriteFile(logs_.absoluteFilePath("pass.log"), Log(3));
    TestWindow s(program_.absolutePath());
    s.Open(logs_.absolutePath(), "pass.log");
    s.ui.frameScrollBar->setValue(2);
    s.ui.writeTlmItem->trigger();

    const QString path = logs_.absoluteFilePath("pass.tlm");
    QCOMPARE(s.ui.statusLine->text(), path + " has been written");
    const QList<QByteArray> lines = CrLfLines(ReadBytes(path));
    QCOMPARE(lines.size(), 58);
    QVERIFY(lines[0].startsWith("Pelix-3 Telemetry Decoder   "));
    QCOMPARE(lines[0].size(), 53);
    QCOMPARE(lines[1], QByteArray(53, '='));
    QCOMPARE(lines[2], QByteArray());
    QCOMPARE(lines[3], QByteArray("OBT.time").leftJustified(32) +
                           QByteArray("102").leftJustified(10) + QByteArray(10, ' ') + " |  " +
                           QByteArray("OBT.uptime").leftJustified(32) +
                           QByteArray("0").leftJustified(10) + QByteArray(8, ' '));
    // Channels 28 and 29: the value as the field shows it, units filled out
    // to 10 on the left and 8 on the right.
    const QByteArray& pair28 = lines[3 + 14];
    QCOMPARE(pair28.mid(0, 32), QByteArray("EPS.Curr 3v3").leftJustified(32));
    QCOMPARE(pair28.mid(32, 20), QByteArray("-122,41   mA        "));
    QVERIFY(pair28.endsWith("mA      "));
    QCOMPARE(pair28.size(), 106);
    // Channel 109 is the last entry; the computed channel 110 is not reported.
    QVERIFY(lines.back().mid(56).startsWith("dbSwitchEnable"));
    QVERIFY(!ReadBytes(path).contains("Magn F"));

    // The texts in the window are the source: a longer value moves the
    // right-hand pair, an emptied field gives spaces; writing again replaces
    // the file.
    s.ui.valueFields[0]->clear();
    s.ui.valueFields[1]->setText("12345678901");
    s.ui.writeTlmItem->trigger();
    const QByteArray line4 = CrLfLines(ReadBytes(path)).value(3);
    QCOMPARE(line4.mid(32, 10), QByteArray(10, ' '));
    QCOMPARE(line4.mid(88, 11), QByteArray("12345678901"));
    QCOMPARE(line4.size(), 107);
  }

  // The headless tool reports a frame exactly as the window shows it.
  void sameReportAsTheHeadlessTool() {
    const QString log =
        WriteFile(logs_.absoluteFilePath("random.log"), GenerateLog({.frameCount = 3, .seed = 7}));
    TestWindow s(program_.absolutePath());
    s.Open(logs_.absolutePath(), "random.log");
    s.ui.frameScrollBar->setValue(2);
    s.ui.writeTlmItem->trigger();
    const QString out = logs_.absoluteFilePath("tool.tlm");
    QProcess tool;
    tool.start(PELIX3_EXPORT_TOOL,
               {"--quiet", "--tlm", out, "--frame", "2", "--decimal-point", ",", log});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    const QByteArray report = ReadBytes(logs_.absoluteFilePath("random.tlm"));
    QVERIFY(!report.isEmpty());
    QCOMPARE(ReadBytes(out), report);
  }

  void noInputFile_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("CSV") << "WriteCSVFile";
    QTest::newRow("TLM") << "WriteTLMFile";
  }
  void noInputFile() {
    QFETCH(QString, action);
    TestWindow s(program_.absolutePath());
    const QStringList before = FolderListing(program_.absolutePath());
    s.window->findChild<QAction*>(action)->trigger();
    QCOMPARE(s.ui.statusLine->text(), QStringLiteral("no input file"));
    QCOMPARE(FolderListing(program_.absolutePath()), before);
  }

  // Files land beside the log, named up to the first "." of the file's name;
  // a name without "." gets the extension appended; after a snapshot the
  // shortened CurrentFile names them.
  void exportPaths_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<bool>("snapshotFirst");
    QTest::addColumn<QString>("stem");
    QTest::newRow("dots in the name") << "a.b.log" << false << "a";
    QTest::newRow("dot in the folder") << "data.old/a.log" << false << "data.old/a";
    QTest::newRow("hidden folder") << ".hidden/a.log" << false << ".hidden/a";
    QTest::newRow("no dot") << "frames" << false << "frames";
    QTest::newRow("after a snapshot") << "pelix3_a1.kss" << true << "a1";
    QTest::newRow("prefix twice") << "sub/pelix3_pelix3_b.log" << true << "sub/b";
  }
  void exportPaths() {
    QFETCH(QString, log);
    QFETCH(bool, snapshotFirst);
    QFETCH(QString, stem);
    logs_.mkpath(QFileInfo(logs_.absoluteFilePath(log)).path());
    WriteFile(logs_.absoluteFilePath(log), Log(1));
    TestWindow s(program_.absolutePath());
    s.Open(QFileInfo(logs_.absoluteFilePath(log)).path(), QFileInfo(log).fileName());
    if (snapshotFirst) s.ui.snapshotButton->click();
    for (const auto& [action, extension] :
         {std::pair{s.ui.writeCsvItem, ".csv"}, std::pair{s.ui.writeTlmItem, ".tlm"}}) {
      action->trigger();
      const QString path = logs_.absoluteFilePath(stem + extension);
      QCOMPARE(s.ui.statusLine->text(), path + " has been written");
      QVERIFY(QFileInfo(path).isFile());
    }
    QVERIFY(QFileInfo(logs_.absoluteFilePath(log)).isFile());  // the log is untouched
  }

  // A target that cannot be written is reported with its path and the
  // reason; nothing is created and the program goes on.
  void unwritableTargets_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/a.log"
                                    << "No such file or directory";
    QTest::newRow("through a regular file") << "plain.txt/a.log"
                                            << "Not a directory";
    QTest::newRow("a folder in the way") << "folder.log"
                                         << "Is a directory";
    QTest::newRow("link to /dev/full") << "full.log"
                                       << "Not a regular file";
  }
  void unwritableTargets() {
    QFETCH(QString, log);
    QFETCH(QString, reason);
    WriteFile(logs_.absoluteFilePath("plain.txt"), "text\n");
    logs_.mkpath("folder.csv");
    logs_.mkpath("folder.tlm");
    QFile::link("/dev/full", logs_.absoluteFilePath("full.csv"));
    QFile::link("/dev/full", logs_.absoluteFilePath("full.tlm"));
    const QStringList before = FolderListing(logs_.absolutePath());
    TestWindow s(program_.absolutePath());
    DecoderWindowProbe::SessionOf(*s.window).currentFile =
        (logs_.absoluteFilePath(log)).toStdString();
    DecoderWindowProbe::SessionOf(*s.window).frameTable.CountFrame();  // a frame to report
    for (const auto& [action, extension] :
         {std::pair{s.ui.writeCsvItem, ".csv"}, std::pair{s.ui.writeTlmItem, ".tlm"}}) {
      action->trigger();
      const QString target = logs_.absoluteFilePath(QString(log).replace(".log", extension));
      QCOMPARE(s.ui.statusLine->text(), target + " could not be written: " + reason);
    }
    QCOMPARE(FolderListing(logs_.absolutePath()), before);
    QVERIFY(QFileInfo("/dev/full").exists() && !QFileInfo("/dev/full").isFile());
  }

  // A log named like its export is never written over.
  void logNamedLikeItsExport() {
    const QString log = WriteFile(logs_.absoluteFilePath("pass.csv"), Log(1));
    TestWindow s(program_.absolutePath());
    s.Open(logs_.absolutePath(), "pass.csv");
    const QByteArray before = ReadBytes(log);
    s.ui.writeCsvItem->trigger();
    QCOMPARE(s.ui.statusLine->text(), log + " could not be written: it is the log itself");
    QCOMPARE(ReadBytes(log), before);
  }

  // A write that fails part way (the file size limit binds root too) is
  // reported, and the earlier export stays whole.
  // After a log of frames, a log that holds none leaves no frame at the
  // position: the fields are empty, and the report is refused, naming why,
  // instead of passing the earlier log's frame off as this one's.
  void tlmFileWithoutAFrame_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("no frame lines") << QByteArray("pass header, not a frame\nnor this\n");
  }
  void tlmFileWithoutAFrame() {
    QFETCH(QByteArray, content);
    WriteFile(logs_.absoluteFilePath("pass.log"), Log(500));
    WriteFile(logs_.absoluteFilePath("readme.txt"), content.toStdString());
    TestWindow s(program_.absolutePath());
    s.Open(logs_.absolutePath(), "pass.log");
    s.ui.writeTlmItem->trigger();
    QVERIFY(QFile::exists(logs_.absoluteFilePath("pass.tlm")));

    s.Open(logs_.absolutePath(), "readme.txt");
    QCOMPARE(s.ui.frameCounter->text(), QStringLiteral("#1 / 0"));
    for (QLineEdit* field : s.ui.valueFields) QCOMPARE(field->text(), QString());
    s.ui.writeTlmItem->trigger();
    QCOMPARE(s.ui.statusLine->text(), logs_.absoluteFilePath("readme.tlm") +
                                          " could not be written: no frame at position 1");
    QVERIFY(!QFile::exists(logs_.absoluteFilePath("readme.tlm")));
    // The CSV of no frames is still written: its header alone.
    s.ui.writeCsvItem->trigger();
    QCOMPARE(CrLfLines(ReadBytes(logs_.absoluteFilePath("readme.csv"))).size(), 1);
  }

  void failedWriteKeepsEarlierExport() {
    WriteFile(logs_.absoluteFilePath("pass.log"), Log(3));
    TestWindow s(program_.absolutePath());
    s.Open(logs_.absolutePath(), "pass.log");
    s.ui.writeCsvItem->trigger();
    s.ui.writeTlmItem->trigger();
    const QStringList good = FolderListing(logs_.absolutePath());
    s.ui.frameScrollBar->setValue(2);  // another report, same path

    QString csvStatus;
    QString tlmStatus;
    {
      const FileSizeLimit limit(1000);  // both files are larger
      s.ui.writeCsvItem->trigger();
      csvStatus = s.ui.statusLine->text();
      s.ui.writeTlmItem->trigger();
      tlmStatus = s.ui.statusLine->text();
    }

    QCOMPARE(csvStatus,
             logs_.absoluteFilePath("pass.csv") + " could not be written: File too large");
    QCOMPARE(tlmStatus,
             logs_.absoluteFilePath("pass.tlm") + " could not be written: File too large");
    QCOMPARE(FolderListing(logs_.absolutePath()), good);
  }

  // The picture is the client area without the "B" box and the "S" button;
  // Picture2 holds it, the BMP carries it, and both controls are back after.
  // Clicking "S" gives it the focus; hiding it for the copy must not hand the
  // focus on to the status line, which would show its text selected, or to
  // any other control: the bottom row looks in the picture as it did on
  // screen, and the focus is back on "S" afterwards.
  void pictureLacksBAndS() {
    WriteFile(logs_.absoluteFilePath("a1.kss"), Log(3));
    TestWindow s(program_.absolutePath());
    DecoderWindow& w = *s.window;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    s.Open(logs_.absolutePath(), "a1.kss");
    QCoreApplication::processEvents();
    QWidget& client = *w.findChild<QWidget*>(ControlName::kClientArea);
    const QImage shown = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.ui.barsCheckBox->hide();
    s.ui.snapshotButton->hide();
    QCoreApplication::processEvents();
    const QImage without = client.grab().toImage().convertToFormat(QImage::Format_RGB32);
    s.ui.barsCheckBox->show();
    s.ui.snapshotButton->show();
    QCoreApplication::processEvents();

    QTest::mouseClick(s.ui.snapshotButton, Qt::LeftButton);
    QVERIFY(s.ui.barsCheckBox->isVisible() && s.ui.snapshotButton->isVisible());
    const QImage picture =
        s.ui.snapshotPicture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(800, 654));
    for (const QWidget* control :
         {static_cast<QWidget*>(s.ui.barsCheckBox), static_cast<QWidget*>(s.ui.snapshotButton)}) {
      const QRect area(control->mapTo(&client, QPoint(0, 0)), control->size());
      QVERIFY(shown.copy(area) != without.copy(area));  // the control is drawn there
      QCOMPARE(picture.copy(area), without.copy(area));
    }
    const QString bmp = program_.absoluteFilePath("pelix3_a1.bmp");
    QImageReader reader(bmp);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QCOMPARE(reader.read().convertToFormat(QImage::Format_RGB32), picture);

    const QRgb selection = s.ui.statusLine->palette().color(QPalette::Highlight).rgb();
    const QRect status(s.ui.statusLine->geometry());
    for (int y = status.top(); y <= status.bottom(); ++y) {
      for (int x = status.left(); x <= status.right(); ++x) {
        QVERIFY2(picture.pixel(x, y) != selection, "the status line's text is selected");
      }
    }
    for (const QWidget* control :
         {static_cast<QWidget*>(s.ui.statusLine), static_cast<QWidget*>(s.ui.frameCounter),
          static_cast<QWidget*>(s.ui.frameScrollBar)}) {
      QCOMPARE(picture.copy(control->geometry()), shown.copy(control->geometry()));
    }
    QVERIFY(!s.ui.statusLine->hasSelectedText());
    QCOMPARE(QApplication::focusWidget(), s.ui.snapshotButton);
  }

  // ImageDir as a plain prefix, then "pelix3_" and the shortened log name
  // with "kss" turned into "bmp" in the name only. Without a converter the
  // status names the BMP and the information box says so.
  void snapshotWithoutConverter_data() {
    QTest::addColumn<QString>("program");  // below program_, ImageDir's folder
    QTest::addColumn<QString>("log");      // below logs_; empty: nothing opened
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("currentFile");
    QTest::newRow("kss") << ""
                         << "pelix3_a1.kss"
                         << "pelix3_a1.bmp"
                         << "a1.kss";
    QTest::newRow("log extension kept") << ""
                                        << "a1.log"
                                        << "pelix3_a1.log"
                                        << "a1.log";
    QTest::newRow("other case") << ""
                                << "A1.KSS"
                                << "pelix3_A1.KSS"
                                << "A1.KSS";
    QTest::newRow("prefix twice") << ""
                                  << "pelix3_pelix3_a1.kss"
                                  << "pelix3_a1.bmp"
                                  << "a1.kss";
    QTest::newRow("folders named kss and pelix3_") << "kss"
                                                   << "pelix3_x/kss/pelix3_b.kss"
                                                   << "kss/pelix3_b.bmp"
                                                   << "pelix3_x/kss/b.kss";
    QTest::newRow("nothing opened") << ""
                                    << ""
                                    << "pelix3_"
                                    << "";
  }
  void snapshotWithoutConverter() {
    QFETCH(QString, program);
    QFETCH(QString, log);
    QFETCH(QString, image);
    QFETCH(QString, currentFile);
    program_.mkpath(program.isEmpty() ? "." : program);
    TestWindow s(program_.absoluteFilePath(program));
    if (!log.isEmpty()) {
      logs_.mkpath(QFileInfo(logs_.absoluteFilePath(log)).path());
      WriteFile(logs_.absoluteFilePath(log), Log(1));
      s.Open(QFileInfo(logs_.absoluteFilePath(log)).path(), QFileInfo(log).fileName());
    }
    s.ui.snapshotButton->click();
    const QString bmp = program_.absoluteFilePath(image);
    QCOMPARE(s.ui.statusLine->text(), bmp + " saved");
    QCOMPARE(QImageReader(bmp).format(), QByteArray("bmp"));
    QCOMPARE(QString::fromStdString(s.window->session().currentFile),
             currentFile.isEmpty() ? "" : logs_.absoluteFilePath(currentFile));
    QCOMPARE(s.dialogs.informations, QStringList{"Error|nconvert.exe not found"});
    QVERIFY(s.dialogs.messages.isEmpty());
  }

  // The converter is started on the BMP and turns it into a PNG with the
  // window's background transparent, the channel panel's included, deleting
  // the BMP.
  void snapshotWithConverter() {
    WriteFile(logs_.absoluteFilePath("pelix3_a1.kss"), Log(1));
    ConverterOnPath(true, noConverter_.path());
    TestWindow s(program_.absolutePath());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.Open(logs_.absolutePath(), "pelix3_a1.kss");
    const AdoptedProcesses adopted;
    s.ui.snapshotButton->click();
    QVERIFY(adopted.AnyStarted());  // what snapshotNotSaved relies on
    const QString png = program_.absoluteFilePath("pelix3_a1.png");
    QCOMPARE(s.ui.statusLine->text(), png + " converted and saved");
    QVERIFY(s.dialogs.informations.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo(png).isFile() && !QFileInfo::exists(program_.absoluteFilePath("pelix3_a1.bmp")),
        20000);
    const QImage converted(png);
    QVERIFY(converted.hasAlphaChannel());
    // Where the hidden "S" button stood, the window's background shows.
    const QPoint underButton = s.ui.snapshotButton->geometry().center();
    QCOMPARE(qAlpha(converted.pixel(underButton)), 0);
    // So does the tab page shown, wherever none of its controls stands.
    const QWidget& page = *s.ui.channelTabs->currentWidget();
    int background = 0;
    for (int y = 0; y < page.height(); y += 3) {
      for (int x = 0; x < page.width(); x += 3) {
        if (page.childAt(x, y) != nullptr) continue;
        const QPoint at =
            page.mapTo(s.window->findChild<QWidget*>(ControlName::kClientArea), QPoint(x, y));
        QVERIFY2(qAlpha(converted.pixel(at)) == 0,
                 qPrintable(QStringLiteral("page pixel %1,%2 opaque").arg(x).arg(y)));
        ++background;
      }
    }
    QVERIFY(background > page.width() * page.height() / 30);
  }

  // A log whose name is Latin-1, not UTF-8: the picture is named after the
  // log as the file system spells it, the converter makes the PNG of that
  // name, the status line shows it so, and the exports of the shortened
  // log name land beside the log.
  void snapshotOfALatin1NamedLog() {
    const std::string logs = LocalPath(logs_.absolutePath());
    const std::string program = LocalPath(program_.absolutePath());
    // The toolkit cannot name these files to remove them with their folders.
    const auto removeFolders = qScopeGuard([&] {
      std::filesystem::remove_all(logs);
      std::filesystem::remove_all(program);
    });
    {
      std::ofstream out(logs + "/pelix3_pass\xE9.kss", std::ios::binary);
      out << Log(2);
    }
    ConverterOnPath(true, noConverter_.path());
    TestWindow s(program_.absolutePath());
    s.window->OpenLogFiles({logs + "/pelix3_pass\xE9.kss"});
    s.ui.snapshotButton->click();
    QCOMPARE(
        s.ui.statusLine->text(),
        program_.absoluteFilePath(QStringLiteral("pelix3_pass\u00E9.png converted and saved")));
    QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::is_regular_file(program + "/pelix3_pass\xE9.png") &&
                                 !std::filesystem::exists(program + "/pelix3_pass\xE9.bmp"),
                             20000);
    QCOMPARE(FolderListing(program_.absolutePath()).size(), 1);  // nothing under another name
    QCOMPARE(s.window->session().currentFile, logs + "/pass\xE9.kss");
    s.ui.writeCsvItem->trigger();
    QVERIFY(std::filesystem::is_regular_file(logs + "/pass\xE9.csv"));
    QCOMPARE(s.ui.statusLine->text(),
             logs_.absoluteFilePath(QStringLiteral("pass\u00E9.csv has been written")));
  }

  // A snapshot never writes over a file that is not an earlier snapshot,
  // and a failure to save is reported: nothing written, the converter not
  // started, both controls visible again.
  void snapshotNotSaved_data() {
    QTest::addColumn<QString>("conf");
    QTest::addColumn<QString>("statusEnd");
    QTest::newRow("the log itself") << ""
                                    << " not saved: the file there is not a BMP picture";
    QTest::newRow("missing folder") << "IMAGE_PATH=%1/missing/\n"
                                    << " not saved: No such file or directory";
  }
  void snapshotNotSaved() {
    QFETCH(QString, conf);
    QFETCH(QString, statusEnd);
    // With ImageDir the log's own folder, the log "pelix3_a.log" is its own
    // image path.
    WriteFile(logs_.absoluteFilePath("pelix3_a.log"), Log(1));
    if (!conf.isEmpty()) {
      WriteFile(logs_.absoluteFilePath("conf.ini"), conf.arg(logs_.absolutePath()).toStdString());
    }
    ConverterOnPath(true, noConverter_.path());
    TestWindow s(logs_.absolutePath());
    s.Open(logs_.absolutePath(), "pelix3_a.log");
    const QStringList before = FolderListing(logs_.absolutePath());
    const AdoptedProcesses adopted;
    s.ui.snapshotButton->click();
    const QString image = conf.isEmpty() ? logs_.absoluteFilePath("pelix3_a.log")
                                         : logs_.absoluteFilePath("missing/pelix3_a.log");
    QCOMPARE(s.ui.statusLine->text(), image + statusEnd);
    QVERIFY(!s.ui.barsCheckBox->isHidden() && !s.ui.snapshotButton->isHidden());
    QVERIFY(!adopted.AnyStarted());  // no converter, running or ended
    QCOMPARE(FolderListing(logs_.absolutePath()), before);
    QVERIFY(s.dialogs.informations.isEmpty());
  }

  // The real box: the information icon and an OK button alone.
  void converterMissingBox() {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        icon = box->icon();
        buttons = box->buttons().size();
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll.start(10);
    QtOperatorDialogs().ShowInformation(nullptr, "Error", "nconvert.exe not found");
    QCOMPARE(icon, QMessageBox::Information);
    QCOMPARE(buttons, qsizetype{1});
  }

  // The pause lets waiting commands run: an Open chosen meanwhile is refused
  // (the picture keeps the name of the log shown), and File/Exit chosen
  // meanwhile ends the snapshot. Last: after File/Exit no modal window of
  // this program opens any more.
  void commandsDuringThePause() {
    WriteFile(logs_.absoluteFilePath("a.kss"), Log(1));
    WriteFile(logs_.absoluteFilePath("b.kss"), Log(1));
    TestWindow s(program_.absolutePath());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.Open(logs_.absolutePath(), "a.kss");
    s.dialogs.Choose(logs_.absolutePath(), {"b.kss"});
    const int dialogsBefore = s.dialogs.dialogsShown;
    QString statusMeanwhile;
    QTimer::singleShot(0, s.ui.openItem, [&] {
      s.ui.openItem->trigger();
      statusMeanwhile = s.ui.statusLine->text();
    });
    s.ui.snapshotButton->click();
    QCOMPARE(statusMeanwhile, QString::fromLatin1(kBusyText));
    QCOMPARE(s.dialogs.dialogsShown, dialogsBefore);
    QCOMPARE(s.ui.statusLine->text(), program_.absoluteFilePath("pelix3_a.bmp") + " saved");

    const QStringList before = FolderListing(program_.absolutePath());
    QTimer::singleShot(0, s.ui.exitItem, &QAction::trigger);
    s.ui.snapshotButton->click();
    QCOMPARE(FolderListing(program_.absolutePath()), before);
    QCOMPARE(s.dialogs.informations.size(), 1);  // from the first snapshot only
  }

 private:
  std::optional<QTemporaryDir> logsDir_;
  std::optional<QTemporaryDir> programDir_;
  QDir logs_;     // the logs and their exports
  QDir program_;  // the program's folder: ImageDir
  QTemporaryDir noConverter_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::ExportCommandsTest)
#include "export_commands_test.moc"
