#include "export/export_paths.h"

#include <gtest/gtest.h>

namespace pelix3 {
namespace {

TEST(ExportPathTest, CutsTheFileNameAtItsFirstDot) {
  struct Case {
    std::string_view currentFile;
    std::string_view extension;
    std::string_view expected;
  };
  const Case cases[] = {
      {"/logs/pass1.log", ".csv", "/logs/pass1.csv"},
      {"/logs/a.b.log", ".csv", "/logs/a.csv"},
      {"/logs/a.b.log", ".tlm", "/logs/a.tlm"},
      // Dots in folder names are not the extension's.
      {"/data.old/a.log", ".csv", "/data.old/a.csv"},
      {"/home/op/.cache/pass1.log", ".tlm", "/home/op/.cache/pass1.tlm"},
      {"/data.old/pass1", ".csv", "/data.old/pass1.csv"},
      // No dot at all: the extension is appended.
      {"/logs/pass1", ".tlm", "/logs/pass1.tlm"},
      {"pass1", ".csv", "pass1.csv"},
      {"pass1.log", ".csv", "pass1.csv"},
      {"/logs/pass1.", ".csv", "/logs/pass1.csv"},
      // A hidden log keeps its name.
      {"/logs/.pass1.log", ".csv", "/logs/.pass1.csv"},
      {"/logs/.pass1", ".csv", "/logs/.pass1.csv"},
      // Nothing decoded yet.
      {"", ".csv", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportPath(c.currentFile, c.extension), c.expected) << c.currentFile;
  }
}

TEST(SnapshotPathTest, ShortensCurrentFileAndFormsThePictureNames) {
  struct Case {
    std::string_view imageDir;
    std::string_view currentFile;
    std::string_view shortened;  // CurrentFile after the snapshot
    std::string_view image;      // the BMP
    std::string_view png;        // what the converter writes
    std::string_view csv;        // a later CSV export
  };
  const Case cases[] = {
      {"/tool/", "/logs/pelix3_a1.kss", "/logs/a1.kss", "/tool/pelix3_a1.bmp",
       "/tool/pelix3_a1.png", "/logs/a1.csv"},
      // The prefix is removed wherever it stands in the name, then added once.
      {"/tool/", "/logs/pelix3_pelix3_a1.kss", "/logs/a1.kss", "/tool/pelix3_a1.bmp",
       "/tool/pelix3_a1.png", "/logs/a1.csv"},
      {"/tool/", "/logs/a1_pelix3_.kss", "/logs/a1_.kss", "/tool/pelix3_a1_.bmp",
       "/tool/pelix3_a1_.png", "/logs/a1_.csv"},
      // Only "kss" is replaced: other extensions stay, the PNG replaces them.
      {"/tool/", "/logs/a1.log", "/logs/a1.log", "/tool/pelix3_a1.log", "/tool/pelix3_a1.png",
       "/logs/a1.csv"},
      {"/tool/", "/logs/A1.KSS", "/logs/A1.KSS", "/tool/pelix3_A1.KSS", "/tool/pelix3_A1.png",
       "/logs/A1.csv"},
      {"/tool/", "/logs/kss_a.kss", "/logs/kss_a.kss", "/tool/pelix3_bmp_a.bmp",
       "/tool/pelix3_bmp_a.png", "/logs/kss_a.csv"},
      // Folder names holding either text are left alone.
      {"/kss/", "/kss/a1.kss", "/kss/a1.kss", "/kss/pelix3_a1.bmp", "/kss/pelix3_a1.png",
       "/kss/a1.csv"},
      {"/tool/", "/pelix3_logs/pelix3_a1.kss", "/pelix3_logs/a1.kss", "/tool/pelix3_a1.bmp",
       "/tool/pelix3_a1.png", "/pelix3_logs/a1.csv"},
      {"/img.v2/", "/logs.old/a1", "/logs.old/a1", "/img.v2/pelix3_a1", "/img.v2/pelix3_a1.png",
       "/logs.old/a1.csv"},
      // An empty ImageDir gives a relative path.
      {"", "/logs/a1.kss", "/logs/a1.kss", "pelix3_a1.bmp", "pelix3_a1.png", "/logs/a1.csv"},
      // Before any Open: the prefix alone.
      {"/tool/", "", "", "/tool/pelix3_", "/tool/pelix3_.png", ""},
  };
  for (const Case& c : cases) {
    const std::string shortened = ShortenCurrentFile(c.currentFile);
    EXPECT_EQ(shortened, c.shortened) << c.currentFile;
    const std::string image = SnapshotImagePath(c.imageDir, shortened);
    EXPECT_EQ(image, c.image) << c.currentFile;
    EXPECT_EQ(ConvertedImagePath(image), c.png) << c.currentFile;
    EXPECT_EQ(ExportPath(shortened, ".csv"), c.csv) << c.currentFile;
  }
}

}  // namespace
}  // namespace pelix3

namespace pelix3 {
namespace {

TEST(ChartPicturePathTest, LogNameAndCaptionNeverTheSnapshots) {
  struct Case {
    std::string_view imageDir;
    std::string_view currentFile;
    std::string_view caption;
    std::string_view expected;
  };
  const Case cases[] = {
      {"/shots/", "/logs/pass7.log", "SA Y Fix Volt", "/shots/pass7 - SA Y Fix Volt.png"},
      // The snapshot of this log is /shots/pelix3_pass7.png.
      {"/shots/", "/logs/pelix3_pass7.kss", "EPS.Curr 3v3", "/shots/pass7 - EPS.Curr 3v3.png"},
      {"/shots/", "/logs.d/.pass.2026.log", "Magn F (calc.)", "/shots/.pass - Magn F (calc.).png"},
      {"/shots/", "/logs/a:b.log", "x/y*z?\"<>|\\", "/shots/a_b - x_y_z______.png"},
      {"", "/logs/pass7.log", "status", "pass7 - status.png"},
      {"/shots/", "", "status", "/shots/status.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChartPicturePath(c.imageDir, c.currentFile, c.caption, ".png"), c.expected)
        << c.currentFile << " " << c.caption;
  }
}

}  // namespace
}  // namespace pelix3
