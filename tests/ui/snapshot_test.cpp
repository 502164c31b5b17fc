// The window snapshot on a stand-in client area: the copy, the BMP, the
// refusals and the converter's start.

#include "ui/snapshot.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <memory>

#include "tests/support/ui_support.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

constexpr QRgb kBackground = qRgb(240, 240, 240);

// The window's background with a dark patch: what a snapshot might hold.
QImage Picture() {
  // The 48×32 picture has a dark patch over x 8..39 and y 8..23. Pixel (0,0) stays background and
  // (20,16) lies in the patch, which the PNG test samples.
  QImage picture(48, 32, QImage::Format_RGB32);
  picture.fill(kBackground);
  for (int y = 8; y < 24; ++y) {
    for (int x = 8; x < 40; ++x) picture.setPixel(x, y, qRgb(20, 40, 60));
  }
  return picture;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  // On a failed open, QVERIFY records the failure and returns from this helper without writing
  // anything.
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A stand-in converter that records its arguments, one a line, beside itself.
QString MakeRecordingConverter(const QString& dir) {
  // The script writes its arguments to a .tmp file and only then renames it to .args, so a test
  // polling for .args never reads a half-written list.
  const QString path = dir + "/nconvert";
  WriteBytes(path,
             "#!/bin/sh\n"
             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.tmp\" && mv \"$0.tmp\" "
             "\"$0.args\"\n");
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return path;
}

}  // namespace

class SnapshotTest : public QObject {
  Q_OBJECT

 private slots:
  // Some tests replace PATH to control the converter lookup; cleanup puts it back after each test.
  void init() {
    savedPath_ = qgetenv("PATH");
    temporary_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporary_->isValid());
  }
  void cleanup() { qputenv("PATH", savedPath_); }

  void copyLeavesOutTheCheckBoxAndTheButton() {
    QWidget area;
    area.setFixedSize(240, 160);
    QPalette palette = area.palette();
    // The area is filled with the background colour, so hiding the controls leaves plain
    // background.
    palette.setColor(QPalette::Window, QColor(kBackground));
    area.setPalette(palette);
    area.setAutoFillBackground(true);
    auto* check = new QCheckBox("B", &area);
    check->setGeometry(150, 10, 60, 24);
    auto* button = new QPushButton("S", &area);
    button->setGeometry(10, 120, 40, 30);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    // Both grabs are converted to RGB32 so the comparison does not depend on the grab's pixel
    // format.
    const QImage withControls = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
    check->hide();
    button->hide();
    const QImage withoutControls = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
    check->show();
    button->show();
    // The two grabs must differ, which proves the controls were drawn at all.
    QVERIFY(withControls != withoutControls);

    // The copy must equal the grab with the controls hidden, and both controls must be visible
    // again afterwards.
    QCOMPARE(CopyClientArea(area, {check, button}), withoutControls);
    QVERIFY(check->isVisible());
    QVERIFY(button->isVisible());
  }

  void savesTheBmpAndStartsTheConverterOnIt() {
    const QString converterDir = temporary_->filePath("bin");
    QVERIFY(QDir().mkpath(converterDir));
    const QString converter = MakeRecordingConverter(converterDir);
    // Spaces, quotes and shell characters stay inside the one argument.
    const QString imageDir = temporary_->filePath("pictures $(x) 'q' kss") + "/";
    QVERIFY(QDir().mkpath(imageDir));

    // Worked through: the log logs/pelix3_pelix3_a1.kss comes back as current file logs/a1.kss,
    // and the picture is pelix3_a1.bmp in the image folder, as the comparisons below require.
    const SnapshotOutcome outcome =
        SaveSnapshot(Picture(), {LocalPath(temporary_->filePath("logs/pelix3_pelix3_a1.kss")),
                                 LocalPath(imageDir), LocalPath(converterDir)});
    QCOMPARE(outcome.result, SnapshotResult::ConverterStarted);
    QCOMPARE(FromLocal(outcome.currentFile), temporary_->filePath("logs/a1.kss"));
    QCOMPARE(FromLocal(outcome.imagePath), imageDir + "pelix3_a1.bmp");
    // The status already names the PNG, although the converter has only been started.
    QCOMPARE(outcome.status, imageDir + "pelix3_a1.png converted and saved");
    QCOMPARE(QImage(FromLocal(outcome.imagePath)).convertToFormat(QImage::Format_RGB32), Picture());

    // The converter runs as a separate process, so the test polls for its .args file for up to 20
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(converter + ".args"), 20000);
    const QStringList arguments =
        QString::fromUtf8(ReadBytes(converter + ".args")).split('\n', Qt::SkipEmptyParts);
    // The background's 240 240 240 is passed as three arguments, and the BMP path arrives whole as
    // the last argument despite its spaces, $(x) and quotes.
    QCOMPARE(arguments, QStringList({"-out", "png", "-transpcolor", "240", "240", "240", "-colors",
                                     "256", "-quiet", "-D", imageDir + "pelix3_a1.bmp"}));
  }

  void theConverterTurnsTheSnapshotIntoATransparentPng() {
    // The log path need not exist; only its name is used for the picture, which lands in the
    // test's folder.
    const SnapshotOutcome outcome =
        SaveSnapshot(Picture(), {"/logs/a1.kss", LocalPath(temporary_->path() + "/"),
                                 LocalPath(QFileInfo(NCONVERT_PATH).path())});
    QCOMPARE(outcome.result, SnapshotResult::ConverterStarted);
    QCOMPARE(FromLocal(outcome.pngPath), temporary_->filePath("pelix3_a1.png"));

    // Once the BMP has gone, the converter is taken to be finished and its PNG is read.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(FromLocal(outcome.imagePath)), 20000);
    const QImage png(FromLocal(outcome.pngPath), "PNG");
    QVERIFY(!png.isNull());
    // The background corner must be fully transparent, while the patch keeps its colour.
    QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
    QCOMPARE(png.pixel(20, 16), qRgb(20, 40, 60));
  }

  // A converter that is missing, or found but cannot be started (its
  // interpreter is missing), leaves the saved picture and says so.
  void aConverterThatCannotStartLeavesTheSavedPicture_data() {
    // With no converter written, bin stays empty and PATH points only there, so none is found.
    QTest::addColumn<QByteArray>("converter");  // empty: none
    QTest::newRow("missing") << QByteArray();
    // Here a script is found and is executable, but it cannot start because its interpreter does
    // not exist.
    QTest::newRow("cannot start") << QByteArray("#!/nonexistent/interpreter\n");
  }
  void aConverterThatCannotStartLeavesTheSavedPicture() {
    QFETCH(QByteArray, converter);
    const QString bin = temporary_->filePath("bin");
    QVERIFY(QDir().mkpath(bin));
    // With PATH set to bin alone, no converter elsewhere on the system can be picked up.
    qputenv("PATH", QFile::encodeName(bin));
    if (!converter.isEmpty()) {
      WriteBytes(bin + "/nconvert", converter);
      QFile::setPermissions(bin + "/nconvert",
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      // The lookup must find the broken script, so the ConverterMissing result below comes from a
      // failed start, not a failed lookup.
      QCOMPARE(FromLocal(FindConverter(LocalPath(bin))), bin + "/nconvert");
    }
    // A valid earlier snapshot sits at the picture's path; it must be replaced and reported as
    // saved.
    const QString earlier = temporary_->filePath("pelix3_a1.bmp");
    QImage old(10, 10, QImage::Format_RGB32);
    old.fill(Qt::red);
    QVERIFY(old.save(earlier, "BMP"));

    const SnapshotOutcome outcome = SaveSnapshot(
        Picture(), {"/logs/pelix3_a1.kss", LocalPath(temporary_->path() + "/"), LocalPath(bin)});
    QCOMPARE(outcome.result, SnapshotResult::ConverterMissing);
    QCOMPARE(outcome.status, earlier + " saved");
    // An earlier snapshot at the path is replaced.
    QCOMPARE(QImage(earlier).convertToFormat(QImage::Format_RGB32), Picture());
  }

  void refusesToReplaceWhatIsNoSnapshot_data() {
    QTest::addColumn<QString>("imageDir");     // below the test's folder
    QTest::addColumn<QString>("currentFile");  // below the test's folder
    QTest::addColumn<QString>("occupied");     // a file that must keep its bytes
    QTest::addColumn<QString>("reason");       // empty: the system's words
    QTest::addColumn<QString>("linkedTo");     // a link at the picture's path points here
    // ImageDir is the log's folder and the log's name has the prefix: the
    // picture's path is the log's own.
    QTest::newRow("log at the picture's path") << "logs/"
                                               << "logs/pelix3_pass1.log"
                                               << "logs/pelix3_pass1.log"
                                               << "the file there is not a BMP picture"
                                               << "";
    // The PNG path logs/pelix3_a1.png holds log bytes, and %1 in the reason stands for the test's
    // folder.
    QTest::newRow("log at the PNG's path") << "logs/"
                                           << "a1.kss"
                                           << "logs/pelix3_a1.png"
                                           << "%1/logs/pelix3_a1.png is not a PNG picture"
                                           << "";
    // The folder the test makes at logs/pelix3_a2.bmp sits at this row's picture path; no reason
    // is compared, only the status prefix.
    QTest::newRow("folder at the picture's path") << "logs/"
                                                  << "a2.kss"
                                                  << ""
                                                  << ""
                                                  << "";
    // The image folder does not exist, so nothing can be written.
    QTest::newRow("missing folder") << "gone/"
                                    << "a3.kss"
                                    << ""
                                    << ""
                                    << "";
    // Nothing is written through a link that leads nowhere.
    QTest::newRow("dangling link at the picture's path") << "logs/"
                                                         << "a4.kss"
                                                         << ""
                                                         << "the file there is not a BMP picture"
                                                         << "logs/elsewhere.bmp";
  }
  void refusesToReplaceWhatIsNoSnapshot() {
    QFETCH(QString, imageDir);
    QFETCH(QString, currentFile);
    QFETCH(QString, occupied);
    QFETCH(QString, reason);
    QFETCH(QString, linkedTo);
    // This folder is made for every row, but only the a2 row's picture path falls on it.
    QVERIFY(QDir().mkpath(temporary_->filePath("logs/pelix3_a2.bmp")));
    if (!linkedTo.isEmpty()) {
      // The link at logs/pelix3_a4.bmp points to a file that does not exist; the last check makes
      // sure it still does not.
      QVERIFY(
          QFile::link(temporary_->filePath(linkedTo), temporary_->filePath("logs/pelix3_a4.bmp")));
    }
    // The log's first line starts with "BM", as a BMP file does.
    const QByteArray log = "BMSAT 00000000000000000000000F0ABCDEF\n";
    // The occupied file gets bytes that begin like a BMP, so the refusal cannot rest on the first
    // two bytes alone.
    if (!occupied.isEmpty()) WriteBytes(temporary_->filePath(occupied), log);
    const QString converterDir = temporary_->filePath("bin");
    QVERIFY(QDir().mkpath(converterDir));
    const QString converter = MakeRecordingConverter(converterDir);

    const SnapshotOutcome outcome = SaveSnapshot(
        Picture(), {LocalPath(temporary_->filePath(currentFile)),
                    LocalPath(temporary_->filePath(imageDir)), LocalPath(converterDir)});
    QCOMPARE(outcome.result, SnapshotResult::NotSaved);
    const QString image = FromLocal(outcome.imagePath);
    QVERIFY2(outcome.status.startsWith(image + " not saved: "), qPrintable(outcome.status));
    if (!reason.isEmpty())
      QCOMPARE(outcome.status,
               image + " not saved: " + QString(reason).replace("%1", temporary_->path()));
    if (!occupied.isEmpty()) QCOMPARE(ReadBytes(temporary_->filePath(occupied)), log);
    // Nothing readable may be at the picture's path; in the folder row it is a folder, which also
    // reads as null.
    QVERIFY(QImage(image).isNull());
    // No arguments file means the converter was never started.
    QVERIFY(!QFile::exists(converter + ".args"));
    if (!linkedTo.isEmpty()) QVERIFY(!QFile::exists(temporary_->filePath(linkedTo)));
  }

  // An earlier snapshot states its own length in its header. A BMP that
  // reads as a picture but whose stated length is not its size was written
  // by something else (or cut, or grown) and is left alone.
  void leavesABmpWhoseStatedLengthIsWrong_data() {
    // Worked through: longer adds one byte after the picture, shorter adds one to the stated
    // length, and zero clears the field. Each way, the stated length and the file size differ by
    // one or more.
    QTest::addColumn<int>("appended");  // bytes added after the picture
    QTest::addColumn<int>("stated");    // added to the stated length
    QTest::newRow("longer than stated") << 1 << 0;
    QTest::newRow("shorter than stated") << 0 << 1;
    QTest::newRow("stated length zero") << 0 << -1;  // -1: the field cleared
  }
  void leavesABmpWhoseStatedLengthIsWrong() {
    QFETCH(int, appended);
    QFETCH(int, stated);
    QByteArray bmp;
    {
      QBuffer buffer(&bmp);
      QVERIFY(buffer.open(QIODevice::WriteOnly));
      QVERIFY(Picture().save(&buffer, "BMP"));
    }
    // The BMP header stores the file length, little-endian, at offset 2; this checks that Qt wrote
    // the true size before the test alters it.
    QCOMPARE(qFromLittleEndian<quint32>(bmp.constData() + 2), quint32(bmp.size()));
    bmp.append(QByteArray(appended, 'x'));
    const quint32 length =
        stated < 0 ? 0 : qFromLittleEndian<quint32>(bmp.constData() + 2) + quint32(stated);
    qToLittleEndian(length, bmp.data() + 2);
    const QString path = temporary_->filePath("pelix3_a1.bmp");
    WriteBytes(path, bmp);
    // It starts with "BM" and reads as a BMP picture all the same.
    QVERIFY(bmp.startsWith("BM"));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("bmp"));
    QVERIFY(reader.size().isValid());
    QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), Picture());
    const QString converterDir = temporary_->filePath("bin");
    QVERIFY(QDir().mkpath(converterDir));
    const QString converter = MakeRecordingConverter(converterDir);

    const SnapshotOutcome outcome = SaveSnapshot(
        Picture(), {"/logs/a1.kss", LocalPath(temporary_->path() + "/"), LocalPath(converterDir)});
    QCOMPARE(FromLocal(outcome.imagePath), path);
    QCOMPARE(outcome.result, SnapshotResult::NotSaved);
    QCOMPARE(outcome.status, path + " not saved: the file there is not a BMP picture");
    // The refused file keeps its exact bytes, and the converter is never started.
    QCOMPARE(ReadBytes(path), bmp);
    QVERIFY(!QFile::exists(converter + ".args"));
  }

  // The folder passed to FindConverter is searched first, then PATH, and a file that is not
  // executable is passed over.
  void findsTheConverterBesideTheProgramFirst() {
    const QString beside = temporary_->filePath("program");
    const QString onPath = temporary_->filePath("path");
    const QString other = temporary_->filePath("other");
    for (const QString& dir : {beside, onPath, other}) QVERIFY(QDir().mkpath(dir));
    MakeRecordingConverter(beside);
    MakeRecordingConverter(onPath);
    WriteBytes(other + "/nconvert", "not a program");  // not executable: skipped

    qputenv("PATH", QFile::encodeName(onPath));
    QCOMPARE(FromLocal(FindConverter(LocalPath(beside))), beside + "/nconvert");
    // In other, nconvert is not executable, so the lookup falls through to PATH and finds onPath's
    // copy.
    QCOMPARE(FromLocal(FindConverter(LocalPath(other))), onPath + "/nconvert");
    qputenv("PATH", QFile::encodeName(other));
    // Beside and on PATH there is only the file that is not executable, so the result is empty.
    QCOMPARE(FindConverter(LocalPath(other)), std::string());
    // An empty folder with no usable converter on PATH also gives an empty result.
    QCOMPARE(FindConverter({}), std::string());
  }

 private:
  // This holds PATH as it was before each test, for cleanup to restore.
  QByteArray savedPath_;
  std::unique_ptr<QTemporaryDir> temporary_;  // a fresh one for each test
};

}  // namespace pelix3

QTEST_MAIN(pelix3::SnapshotTest)
#include "snapshot_test.moc"
