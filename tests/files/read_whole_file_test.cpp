/*
 * Checks ReadWholeFile and SizeInWords. ReadWholeFile returns a regular file's exact bytes, or for
 * anything else empty text plus the reason. SizeInWords names a byte count in the largest binary
 * unit that fits, to one decimal.
 */
#include "files/read_whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace pelix3 {
namespace {

TEST(ReadWholeFile, ReadsRegularFilesByteForByteAndRefusesEverythingElse) {
  const ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  // The length is given explicitly so the NUL does not end the string; the NUL, CR LF and 0xff
  // byte all stay in the content.
  const std::string bytes("A\0B\r\n\xff", 6);
  const ReadOutcome read = ReadWholeFile(folder.Make("a.log", bytes));
  EXPECT_EQ(read.text, bytes);
  EXPECT_TRUE(read.error.empty());
  EXPECT_TRUE(ReadWholeFile(folder.Make("empty.log", "")).error.empty());

  const std::string fifo = folder.PathOf("fifo.log");
  // A FIFO is neither a regular file nor a folder, which gives the third refusal below.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Refused {
    std::string path;
    std::string reason;
  };
  const std::vector<Refused> refused{
      {folder.PathOf("missing.log"), "No such file or directory"},
      {folder.Path().string(), "Is a directory"},
      {fifo, "Not a regular file"},
  };
  for (const Refused& r : refused) {
    const ReadOutcome outcome = ReadWholeFile(r.path);
    EXPECT_TRUE(outcome.text.empty()) << r.path;
    EXPECT_EQ(outcome.error, r.reason) << r.path;
  }
}

TEST(ReadWholeFile, SizeInWordsRoundsToTenthsOfTheLargestFittingUnit) {
  constexpr uint64_t kKb = 1024;
  constexpr uint64_t kMb = kKb * 1024;
  constexpr uint64_t kGb = kMb * 1024;
  constexpr uint64_t kTb = kGb * 1024;
  // The unit is chosen from the unrounded count, so kMb - 1 is 1023.999 KB, stays in KB and rounds
  // to 1024.0.
  const std::vector<std::pair<uint64_t, std::string>> cases{
      {0, "0 bytes"},
      {1023, "1023 bytes"},
      {kKb, "1.0 KB"},
      {kKb + kKb / 20 - 1, "1.0 KB"},  // 1.0498: below the half
      {kKb + kKb / 20 + 1, "1.1 KB"},  // 1.0508: rounds up
      {2 * kKb - 41, "2.0 KB"},        // 1.96: the tenths carry into the units
      {12 * kMb + kMb / 2, "12.5 MB"},
      {kMb - 1, "1024.0 KB"},  // fewer than 1024 whole KB, rounded up
      {4 * kGb, "4.0 GB"},
      {3 * kTb + kTb / 4, "3.3 TB"},
      {5000 * kTb, "5000.0 TB"},  // no unit above TB
  };
  for (const auto& [bytes, words] : cases) EXPECT_EQ(SizeInWords(bytes), words) << bytes;
}

}  // namespace
}  // namespace pelix3
