// nconvert end to end: the built program run on pictures made here.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

// The window background that the snapshot command line names with -transpcolor 240 240 240.
constexpr QRgb kBackground = qRgb(240, 240, 240);

struct ConverterRun {
  int exitCode;
  QByteArray out;
  QByteArray err;
};

// A process that does not end normally reports -1, so a crash cannot pass as exit code 0.
ConverterRun RunConverter(const QStringList& arguments) {
  QProcess process;
  process.start(NCONVERT_PATH, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << "nconvert did not end";
  const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {exitCode, process.readAllStandardOutput(), process.readAllStandardError()};
}

// The result is empty when the file cannot be opened, so a deleted file reads as empty.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window's background with a few coloured patches: five colours.
QImage FewColours() {
  // A 30 by 20 block sits in three 10-pixel-wide stripes of black, blue and white on the
  // background. With the one pixel below, that makes exactly five colours.
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(kBackground);
  for (int y = 5; y < 25; ++y) {
    for (int x = 5; x < 35; ++x) {
      picture.setPixel(x, y,
                       x < 15   ? qRgb(0, 0, 0)
                       : x < 25 ? qRgb(0, 120, 215)
                                : qRgb(255, 255, 255));
    }
  }
  // This checks that only the exact background colour turns transparent.
  picture.setPixel(0, 0, qRgb(241, 240, 240));  // next to the background, but not it
  return picture;
}

// 4096 colours in smooth ramps, the background in one corner.
QImage ManyColours() {
  QImage picture(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y) {
    // Red and green run from 0 to 252 in steps of 4, so every (x, y) pair gives its own colour: 64
    // × 64 = 4096. The 8 × 8 corner then takes 64 of them for the background.
    for (int x = 0; x < 64; ++x) picture.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
  }
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) picture.setPixel(x, y, kBackground);
  }
  return picture;
}

// Distinct pixel values, alpha included, so a transparent pixel counts apart from its opaque
// colour.
QSet<QRgb> Colours(const QImage& picture) {
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
  }
  return colours;
}

class NconvertTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QString SaveBmp(const QImage& picture, const QString& name) const {
    // A failed save is recorded as a test failure, but the path is still returned.
    EXPECT_TRUE(picture.save(Path(name), "BMP"));
    return Path(name);
  }
  QTemporaryDir dir_;
};

TEST_F(NconvertTest, SnapshotCommandLineMakesTheBackgroundTransparentAndDeletesTheBmp) {
  const QImage input = FewColours();
  const QString bmp = SaveBmp(input, "pelix3_a1.bmp");

  // The test expects -D to delete the input BMP, and -quiet to leave both output streams empty.
  const ConverterRun run = RunConverter(
      {"-out", "png", "-transpcolor", "240", "240", "240", "-colors", "256", "-quiet", "-D", bmp});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_TRUE(run.err.isEmpty());
  EXPECT_FALSE(QFile::exists(bmp));

  const QImage png(Path("pelix3_a1.png"), "PNG");
  ASSERT_FALSE(png.isNull());
  ASSERT_EQ(png.size(), input.size());
  EXPECT_LE(png.colorCount(), 256);
  for (int y = 0; y < input.height(); ++y) {
    for (int x = 0; x < input.width(); ++x) {
      // A transparent pixel counts as 0 whatever its RGB. So background pixels must be
      // transparent, and every other pixel must keep its exact colour; five colours fit well
      // within 256.
      const QRgb expected = input.pixel(x, y) == kBackground ? 0u : input.pixel(x, y);
      const QRgb actual = png.pixel(x, y);
      ASSERT_EQ(qAlpha(actual) == 0 ? 0u : actual, expected) << x << "," << y;
    }
  }
}

TEST_F(NconvertTest, ReducesToTheGivenNumberOfColours) {
  const QImage input = ManyColours();
  const QString bmp = SaveBmp(input, "ramp.bmp");
  const QByteArray before = Bytes(bmp);

  // Options in another order, without -D and -quiet: the input stays.
  const ConverterRun run =
      RunConverter({bmp, "-colors", "16", "-out", "png", "-transpcolor", "240", "240", "240"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.out.isEmpty());
  EXPECT_EQ(Bytes(bmp), before);

  const QImage png(Path("ramp.png"), "PNG");
  ASSERT_FALSE(png.isNull());
  const QSet<QRgb> colours = Colours(png);
  EXPECT_LE(colours.size(), 16);
  EXPECT_GE(colours.size(), 8) << "the palette should use its budget";
  // Only the background turns transparent, and the colours stay close on
  // the whole: with 15 entries for a cube of colours, boxes are about 100
  // wide per channel.
  int64_t error = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const QRgb source = input.pixel(x, y);
      const QRgb result = png.pixel(x, y);
      ASSERT_EQ(qAlpha(result) == 0, source == kBackground) << x << "," << y;
      if (source == kBackground) continue;
      error += std::abs(qRed(result) - qRed(source)) + std::abs(qGreen(result) - qGreen(source)) +
               std::abs(qBlue(result) - qBlue(source));
    }
  }
  // The count leaves out the 64 background pixels of the corner, giving 4032 pixels; error sums
  // the red, green and blue differences of each one.
  const double meanError = double(error) / (64 * 64 - 64);
  EXPECT_LE(meanError, 60.0);
}

TEST_F(NconvertTest, AnInputNamedPngIsReplacedNotDeleted) {
  const QString path = Path("odd.png");
  ASSERT_TRUE(FewColours().save(path, "BMP"));
  // The output path is the input path itself, so the test checks that -D leaves the new PNG in
  // place of the input.
  const ConverterRun run = RunConverter({"-out", "png", "-colors", "256", "-quiet", "-D", path});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The PNG signature shows the BMP data was replaced by a real PNG.
  EXPECT_TRUE(Bytes(path).startsWith("\x89PNG"));
}

TEST_F(NconvertTest, FailuresKeepTheInputAndSaySo) {
  const QString bmp = SaveBmp(FewColours(), "pelix3_a1.bmp");
  const QString log = Path("pelix3_a2.bmp");
  {
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A line of text under a .bmp name, which the converter must reject as not a picture.
    file.write("A1B2C 00000000000000000000000F0ABCDEF\n");
  }
  // A directory under the output name keeps the converted taken.bmp from being written.
  ASSERT_TRUE(QDir(dir_.path()).mkdir("taken.png"));
  const QString taken = SaveBmp(FewColours(), "taken.bmp");

  const QStringList snapshotOptions = {"-transpcolor", "240", "240", "240", "-quiet", "-D"};
  struct Case {
    const char* what;
    QStringList arguments;
    QString input;
  };
  const Case cases[] = {
      {"unknown option", QStringList{"-out", "png", "-bogus"} + snapshotOptions + QStringList{bmp},
       bmp},
      {"other output format", QStringList{"-out", "jpeg"} + snapshotOptions + QStringList{bmp},
       bmp},
      {"no output format", snapshotOptions + QStringList{bmp}, bmp},
      {"colour count out of range",
       QStringList{"-out", "png", "-colors", "300"} + snapshotOptions + QStringList{bmp}, bmp},
      {"short colour", QStringList{"-out", "png", "-D", "-transpcolor", "240", "240", bmp}, bmp},
      {"not a picture", QStringList{"-out", "png"} + snapshotOptions + QStringList{log}, log},
      {"output cannot be written",
       QStringList{"-out", "png"} + snapshotOptions + QStringList{taken}, taken},
      {"missing input",
       QStringList{"-out", "png"} + snapshotOptions + QStringList{Path("none.bmp")}, QString()},
  };
  for (const Case& c : cases) {
    // The missing input has no bytes to compare, so only the exit code and error text are checked.
    const QByteArray before = c.input.isEmpty() ? QByteArray() : Bytes(c.input);
    const ConverterRun run = RunConverter(c.arguments);
    EXPECT_NE(run.exitCode, 0) << c.what;
    EXPECT_FALSE(run.err.isEmpty()) << c.what;
    if (!c.input.isEmpty()) {
      EXPECT_EQ(Bytes(c.input), before) << c.what;
    }
  }
  // None of the failing runs may leave an output file for either input.
  EXPECT_FALSE(QFile::exists(Path("pelix3_a1.png")));
  EXPECT_FALSE(QFile::exists(Path("pelix3_a2.png")));
}

}  // namespace
