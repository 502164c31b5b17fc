/*
 * Tests WriteExportBesideLog, ExportRefused and IsSameFile in scratch folders made by
 * ScratchFolder. WriteExportBesideLog names the export after the log with the given extension,
 * writes the text, and returns a status line. It refuses when that name is the log itself, whether
 * by the same name, a hard link or a symbolic link. ExportRefused returns the same kind of status
 * without writing anything. Each test checks both the returned text and that the log's bytes and
 * the folder stay as they were.
 */
#include "export/export_beside_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

namespace fs = std::filesystem;

TEST(WriteExportBesideLog, ReportsWhatHappenedAndNeverWritesOverTheLog) {
  const ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  // Logs already ending in .csv or .tlm give an export name equal to the log's own path.
  // linkedLog, a hard link in sub, does the same under another name.
  const std::string log = folder.Make("pass1.log", "log bytes");
  const std::string csvNamedLog = folder.Make("pass2.csv", "a log that happens to end in .csv");
  const std::string tlmNamedLog = folder.Make("pass3.tlm", "a log that happens to end in .tlm");
  fs::create_directory(folder.Path() / "sub");
  const std::string linkedLog = (folder.Path() / "sub" / "pass4.tlm").string();
  fs::create_hard_link(tlmNamedLog, linkedLog);

  // An empty currentFile gives "no input file". The missing folder "gone" gives the system's error
  // text, naming the export path.
  const struct {
    std::string currentFile;
    std::string extension;
    std::string status;
  } cases[] = {
      {"", ".csv", "no input file"},
      {log, ".csv", folder.PathOf("pass1.csv") + " has been written"},
      {csvNamedLog, ".csv", csvNamedLog + " could not be written: it is the log itself"},
      {tlmNamedLog, ".tlm", tlmNamedLog + " could not be written: it is the log itself"},
      {linkedLog, ".tlm", linkedLog + " could not be written: it is the log itself"},
      {folder.PathOf("gone/pass5.log"), ".tlm",
       folder.PathOf("gone/pass5.tlm") + " could not be written: No such file or directory"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WriteExportBesideLog(c.currentFile, c.extension, "export"), c.status)
        << c.currentFile;
  }
  EXPECT_EQ(ReadFile(folder.PathOf("pass1.csv")), "export");
  EXPECT_EQ(ReadFile(log), "log bytes");
  EXPECT_EQ(ReadFile(csvNamedLog), "a log that happens to end in .csv");
  EXPECT_EQ(ReadFile(tlmNamedLog), "a log that happens to end in .tlm");
}

TEST(ExportRefused, NamesTheExportAndTheReasonAndTouchesNothing) {
  const ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  // "pass1.b.log" is cut at its first dot, giving pass1.tlm, which must not be created.
  const std::string log = folder.Make("pass1.b.log", "log bytes");
  EXPECT_EQ(ExportRefused("", ".tlm", "no frame at position 1"), "no input file");
  EXPECT_EQ(ExportRefused(log, ".tlm", "no frame at position 1"),
            folder.PathOf("pass1.tlm") + " could not be written: no frame at position 1");
  EXPECT_FALSE(fs::exists(folder.PathOf("pass1.tlm")));
}

// The export's own name may be a link to the log: pass.csv made as a hard or
// a symbolic link to pass.log. Writing it would replace the log (through the
// symbolic link) or cut the link apart (the hard one); either way it is
// refused and the folder stays as it was.
TEST(WriteExportBesideLog, RefusesAnExportNameThatIsALinkToTheLog) {
  for (const bool symbolic : {false, true}) {
    for (const std::string extension : {".csv", ".tlm"}) {
      SCOPED_TRACE((symbolic ? "symbolic link " : "hard link ") + extension);
      const ScratchFolder folder;
      ASSERT_FALSE(folder.Path().empty());
      const std::string log = folder.Make("pass.log", "log bytes");
      const std::string link = folder.PathOf("pass" + extension);
      if (symbolic) {
        // The relative target resolves beside the link, inside the scratch folder.
        fs::create_symlink("pass.log", link);
      } else {
        fs::create_hard_link(log, link);
      }
      // Compared afterwards: no file added, removed or changed.
      const auto before = folder.Snapshot();

      EXPECT_EQ(WriteExportBesideLog(log, extension, "export"),
                link + " could not be written: it is the log itself");
      EXPECT_EQ(ReadFile(log), "log bytes");
      EXPECT_EQ(folder.Snapshot(), before);
      // The link must still lead to the log, so a hard link was not cut apart.
      EXPECT_TRUE(IsSameFile(link, log));
    }
  }
}

TEST(IsSameFile, ComparesFilesNotSpellings) {
  const ScratchFolder folder;
  const std::string a = folder.Make("a.log", "x");
  const std::string b = folder.Make("b.log", "x");
  // A "./" spelling is the same file. A missing file gives false rather than an error.
  EXPECT_TRUE(IsSameFile(a, folder.Path().string() + "/./a.log"));
  EXPECT_FALSE(IsSameFile(a, b));
  EXPECT_FALSE(IsSameFile(a, folder.PathOf("missing.log")));
}

}  // namespace
}  // namespace pelix3
