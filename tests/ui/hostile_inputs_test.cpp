// Hostile inputs through the window, the way an operator meets them: a
// conf.ini beside the program that is no settings file, logs chosen in the
// Open dialog that are no readable text, and snapshots whose storage fails.
// Each case must end promptly (the test's time limit in CTest ends the run
// otherwise), leave the window as the rules say, and never report success for
// a file not written.
#include <sys/stat.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <random>

#include "storage_test_support.h"
#include "tests/support/program_runner.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

// Random bytes of every value but those listed.
std::string Garbage(size_t size, uint32_t seed, std::string_view excluded) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    do c = static_cast<char>(rng());
    while (excluded.find(c) != std::string_view::npos);
  }
  return bytes;
}

// Frame lines whose channel 19 carries first, first + 1, ...
std::string Frames(const char* prefix, int count, uint32_t first) {
  std::string log;
  RawFields fields{};
  for (int k = 0; k < count; ++k) {
    fields[19] = first + static_cast<uint32_t>(k);
    fields[33] = 100u * static_cast<uint32_t>(k + 1);
    log += FrameLineWith(prefix + std::to_string(k + 1), fields) + "\n";
  }
  return log;
}

// Garbage lines that can never pass the frame test (no line feed or space in
// them, "G" where the marker would stand), between real frame lines.
std::string GarbageBetween(const std::string& frames) {
  std::string log;
  size_t start = 0;
  uint32_t seed = 1;
  for (size_t end; (end = frames.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string garbage = Garbage(16 * 1024, seed++, "\n ");
    garbage[26] = 'G';
    log += garbage + "\n" + frames.substr(start, end + 1 - start);
  }
  return log;
}

constexpr int kGoodFrames = 2;

struct HostileLog {
  const char* name;
  // Makes the input in folder; returns its path, or "" when it can't be made.
  std::function<QString(const QDir& folder)> make;
  bool removedAfterTheDialog;  // removed in the pause before its decoding
  int frames;                  // frame lines the rules find in it
  std::string alike;           // a plain log the window shows alike, if any
  const char* readError;       // why it cannot be read; nullptr when it can
};

const HostileLog kHostileLogs[] = {
    {"directory",
     [](const QDir& folder) {
       return folder.mkdir("folder.log") ? folder.absoluteFilePath("folder.log") : QString();
     },
     false,
     0,
     {},
     "Is a directory"},
    {"fifo without writer",
     [](const QDir& folder) {
       const QString path = folder.absoluteFilePath("fifo.log");
       return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
     },
     false,
     0,
     {},
     "Not a regular file"},
    {"link to the device /dev/zero",
     [](const QDir& folder) {
       const QString path = folder.absoluteFilePath("zero.log");
       return QFile::link("/dev/zero", path) ? path : QString();
     },
     false,
     0,
     {},
     "Not a regular file"},
    {"removed between the dialog and its decoding",
     [](const QDir& folder) {
       return WriteFile(folder.absoluteFilePath("gone.log"), Frames("GONE", 3, 1));
     },
     true,
     0,
     {},
     "No such file or directory"},
    {"binary garbage between frames",
     [](const QDir& folder) {
       return WriteFile(folder.absoluteFilePath("garbage.log"),
                        GarbageBetween(Frames("GARB", 4, 40)));
     },
     false, 4, Frames("GARB", 4, 40), nullptr},
    {"NUL bytes",
     [](const QDir& folder) {
       std::string inPayload = Frames("NULP", 1, 50);
       for (size_t i = 40; i + 1 < inPayload.size(); i += 7) inPayload[i] = '\0';
       std::string inMarker = Frames("NULM", 1, 60);
       inMarker[27] = '\0';  // "F\0" is no marker
       return WriteFile(folder.absoluteFilePath("nul.log"),
                        inPayload + inMarker + std::string(4096, '\0') + "\n");
     },
     false,
     1,
     {},
     nullptr},
    {"frame line of 100000 characters",
     [](const QDir& folder) {
       std::string line = Frames("LONG", 1, 70);
       line.pop_back();
       line.resize(100000, 'E');
       return WriteFile(folder.absoluteFilePath("long.log"), line + "\n");
     },
     false, 1, Frames("LONG", 1, 70), nullptr},
};

// What the window shows: the counter, the scroll bar, the chosen channel,
// the chart and the 111 value fields.
struct Shown {
  QString counter;
  bool scrollEnabled = false;
  int scrollMaximum = 0;
  int checked = -1;
  QVector<double> chart;
  QStringList values;

  static Shown Of(const DecoderWindow& window) {
    const WindowControls ui(window);
    Shown shown{ui.frameCounter->text(),      ui.frameScrollBar->isEnabled(),
                ui.frameScrollBar->maximum(), ui.channelButtonGroup->checkedId(),
                ui.chart->Values(),           {}};
    for (const QLineEdit* field : ui.valueFields) shown.values << field->text();
    return shown;
  }
};

// A window with its own program folder and scripted dialogs.
struct TestWindow {
  explicit TestWindow(const QString& programDirectory)
      : window(std::make_unique<DecoderWindow>(programDirectory, dialogs)), ui(*window) {}
  ScriptedDialogs dialogs;
  std::unique_ptr<DecoderWindow> window;
  WindowControls ui;
};

}  // namespace

class HostileInputsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QLocale::setDefault(QLocale::c());
    prlimit_ = LocalPath(QStandardPaths::findExecutable("prlimit"));
    // No converter on the search path: a snapshot ends with the saved BMP.
    QVERIFY(noConverter_.isValid());
    qputenv("PATH", QFile::encodeName(noConverter_.path()));
  }
  void init() {
    folder_.emplace();
    QVERIFY(folder_->isValid());
    dir_ = QDir(folder_->path());
  }
  // conf.ini beside the program: start-up finishes, settings it holds apply
  // (the last of a key winning), everything else leaves the start-up values.
  void configurationFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("imageDir");  // empty: the program's folder
    QTest::addColumn<bool>("buttonShown");
    QTest::newRow("directory") << "directory" << QByteArray() << "" << true;
    QTest::newRow("fifo without writer") << "fifo" << QByteArray() << "" << true;
    QTest::newRow("link to /dev/zero") << "/dev/zero" << QByteArray() << "" << true;
    const auto garbage = [](uint32_t seed) {
      return QByteArray::fromStdString(Garbage(256 * 1024, seed, "\r\n="));
    };
    QTest::newRow("binary garbage between settings")
        << "file"
        << garbage(1) + "\nSCREENSHOT=yes\r\n" + garbage(2) + "\rimage_path = /first/\n" +
               garbage(3) + "\nIMAGE_PATH=/second/\r" + garbage(4) + "\nScreenshot=No\n" +
               garbage(5)
        << "/second/" << false;
    QTest::newRow("10 MB of one line")
        << "file"
        << "SCREENSHOT=NO\nIMAGE_PATH=/big/" + QByteArray(10 << 20, ' ') << "/big/" << false;
  }
  void configurationFile() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, imageDir);
    QFETCH(bool, buttonShown);
    const QString conf = dir_.absoluteFilePath("conf.ini");
    if (kind == "directory") {
      QVERIFY(dir_.mkdir("conf.ini"));
    } else if (kind == "fifo") {
      QCOMPARE(::mkfifo(QFile::encodeName(conf).constData(), 0600), 0);
    } else if (kind == "file") {
      WriteFile(conf, bytes.toStdString());
    } else {
      QVERIFY(QFile::link(kind, conf));
    }
    TestWindow s(dir_.path());
    QCOMPARE(QString::fromStdString(s.window->session().imageDir),
             imageDir.isEmpty() ? dir_.path() + "/" : imageDir);
    QCOMPARE(!s.ui.snapshotButton->isHidden(), buttonShown);
  }

  // Each hostile log is chosen before a good one. A log that cannot be read
  // decodes as empty and the status line says why; its refresh still runs
  // (seen in the pause before the good log), and the command goes on to the
  // good log, whose path the status line then shows.
  void logThroughOpen_data() {
    QTest::addColumn<int>("row");
    for (const HostileLog& log : kHostileLogs) {
      QTest::newRow(log.name) << static_cast<int>(&log - kHostileLogs);
    }
  }
  void logThroughOpen() {
    QFETCH(int, row);
    const HostileLog& log = kHostileLogs[row];
    const QString path = log.make(dir_);
    QVERIFY2(!path.isEmpty(), "could not make the input");
    WriteFile(dir_.absoluteFilePath("good.log"), Frames("GOOD", kGoodFrames, 90));
    TestWindow s(dir_.path());
    s.dialogs.Choose(dir_.path(), {QFileInfo(path).fileName(), "good.log"});
    QStringList statuses;
    connect(s.ui.statusLine, &QLineEdit::textChanged,
            [&statuses](const QString& text) { statuses << text; });
    QList<Shown> pauses;
    QTimer timer;
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, [&] {
      if (pauses.isEmpty() && log.removedAfterTheDialog) QFile::remove(path);
      pauses << Shown::Of(*s.window);
    });
    timer.start();
    s.window->OpenLogs();
    timer.stop();

    const QString good = dir_.absoluteFilePath("good.log");
    QStringList expected{path, good};
    if (log.readError) {
      // The run ends with a note naming the log that was not read.
      QString reason = QString::fromUtf8(log.readError);
      reason[0] = reason[0].toLower();
      expected.insert(1, path + " could not be read: " + log.readError);
      expected << good + "; 1 of 2 logs read; " + QFileInfo(path).fileName() + ": " + reason;
    }
    QCOMPARE(statuses, expected);

    QCOMPARE(pauses.size(), 2);
    const Shown& afterHostile = pauses[1];
    QCOMPARE(afterHostile.counter, QStringLiteral("#1 / %1").arg(log.frames));
    QVERIFY(afterHostile.scrollEnabled);
    QCOMPARE(afterHostile.checked, 33);
    QCOMPARE(afterHostile.chart.size(), log.frames);

    const DecoderWindow& w = *s.window;
    QCOMPARE(w.session().frameTable.FrameCount(), log.frames + kGoodFrames);
    QCOMPARE(s.ui.frameCounter->text(), QStringLiteral("#1 / %1").arg(log.frames + kGoodFrames));
    QCOMPARE(s.ui.chart->RowCount(), log.frames + kGoodFrames);
    QCOMPARE(s.ui.chart->RowLabel(log.frames + kGoodFrames), QStringLiteral("GOOD2"));
    QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(s.dialogs.messages.isEmpty());

    if (!log.alike.empty()) {
      // The same frames written plainly show the same chart and first frame.
      WriteFile(dir_.absoluteFilePath("alike.log"), log.alike);
      TestWindow plain(dir_.path());
      plain.dialogs.Choose(dir_.path(), {"alike.log", "good.log"});
      plain.window->OpenLogs();
      const Shown expected = Shown::Of(*plain.window);
      const Shown shown = Shown::Of(w);
      QCOMPARE(shown.chart, expected.chart);
      QCOMPARE(shown.values, expected.values);
    }
  }

  // A log too large for the memory the window may have is a read failure:
  // nothing is decoded from it, the status line says why, and the next log
  // is decoded and named as usual. The limit binds a child alone: prlimit
  // sets it before the child starts.
  void logTooLargeForMemory() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer needs more address space than the limit");
#endif
    const QString big = dir_.absoluteFilePath("big.log");
    QVERIFY(QFile(WriteFile(big, "")).resize(qint64{4} << 30));  // a hole, no disk
    const QString good = WriteFile(dir_.absoluteFilePath("good.log"), Frames("GOOD", 2, 90));
    QVERIFY2(!prlimit_.empty(), "prlimit is not on the search path");
    const ProgramResult run = RunProgram(prlimit_,
                                         {"--as=2048000000", OPEN_LOGS_PROGRAM,
                                          LocalPath(dir_.path()), "big.log", "good.log", "big.log"},
                                         {"QT_QPA_PLATFORM=offscreen"});
    QVERIFY2(run.exitCode == 0, run.err.c_str());
    const QString tooLarge = big + " could not be read: too large (4.0 GB)";
    QCOMPARE(QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts),
             (QStringList{big, tooLarge, good, big, tooLarge,
                          tooLarge + "; 1 of 3 logs read; big.log: too large (4.0 GB); "
                                     "big.log: too large (4.0 GB)",
                          "counter #1 / 2"}));
  }

  // A snapshot whose storage fails names the path and the reason, writes
  // nothing, starts no converter and shows "B" and "S" again.
  void pictureNotSaved_data() {
    QTest::addColumn<QString>("imageDir");  // a folder below the program's
    QTest::addColumn<QString>("reason");
    QTest::newRow("path through a regular file") << "plain.txt"
                                                 << "Not a directory";
    QTest::newRow("target linked to /dev/full") << "full"
                                                << "the file there is not a BMP picture";
  }
  void pictureNotSaved() {
    QFETCH(QString, imageDir);
    QFETCH(QString, reason);
    WriteFile(dir_.absoluteFilePath("plain.txt"), "text\n");
    QVERIFY(dir_.mkdir("full"));
    QVERIFY(QFile::link("/dev/full", dir_.absoluteFilePath("full/pelix3_a.bmp")));
    WriteFile(dir_.absoluteFilePath("a.kss"), Frames("PICT", 1, 1));
    WriteFile(dir_.absoluteFilePath("conf.ini"),
              "IMAGE_PATH=" + dir_.absoluteFilePath(imageDir).toStdString() + "/\n");
    TestWindow s(dir_.path());
    s.dialogs.Choose(dir_.path(), {"a.kss"});
    s.window->OpenLogs();
    const QStringList before = FolderListing(dir_.path());

    s.ui.snapshotButton->click();
    const QString image = dir_.absoluteFilePath(imageDir) + "/pelix3_a.bmp";
    QCOMPARE(s.ui.statusLine->text(), image + " not saved: " + reason);
    QVERIFY(!s.ui.barsCheckBox->isHidden() && !s.ui.snapshotButton->isHidden());
    QCOMPARE(FolderListing(dir_.path()), before);
    QVERIFY(s.dialogs.informations.isEmpty());
  }

  // A picture write that fails part way leaves the earlier snapshot of the
  // same name whole, and no temporary file beside it.
  void pictureFailingPartWayKeepsTheEarlierOne() {
    WriteFile(dir_.absoluteFilePath("a.kss"), Frames("PICT", 3, 1));
    TestWindow s(dir_.path());
    s.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
    s.dialogs.Choose(dir_.path(), {"a.kss"});
    s.window->OpenLogs();
    s.ui.snapshotButton->click();
    const QString image = dir_.absoluteFilePath("pelix3_a.bmp");
    QCOMPARE(s.ui.statusLine->text(), image + " saved");
    const QStringList good = FolderListing(dir_.path());
    s.ui.frameScrollBar->setValue(3);  // another picture, same path

    {
      const FileSizeLimit limit(1000);  // the picture is far larger
      s.ui.snapshotButton->click();
    }
    QCOMPARE(s.ui.statusLine->text(), image + " not saved: File too large");
    QVERIFY(!s.ui.barsCheckBox->isHidden() && !s.ui.snapshotButton->isHidden());
    QCOMPARE(FolderListing(dir_.path()), good);
  }

 private:
  std::string prlimit_;  // found before the search path changes
  QTemporaryDir noConverter_;
  std::optional<QTemporaryDir> folder_;
  QDir dir_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::HostileInputsTest)
#include "hostile_inputs_test.moc"
