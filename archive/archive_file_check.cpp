/*
 * Inspects an archive file's first 100 bytes with plain POSIX reads before SQLite opens it, so
 * that a non-database or a truncated file is refused unwritten. It also builds the "file:" URI
 * that SQLite opens it by. The offsets follow the SQLite file header: page size at 16, change
 * counter at 24, page count at 28, user version at 60, application id at 68 and version-valid-for
 * number at 92.
 */
#include "archive_file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "files/error_reason.h"

namespace pelix3 {
namespace {

constexpr size_t kHeaderSize = 100;
// The comparison uses sizeof kMagic, so the terminating NUL must match too.
constexpr char kMagic[] = "SQLite format 3";  // with its NUL, 16 bytes

// Reads n bytes, most significant first; bytes 0x10 0x00 with n = 2 give 4096.
uint32_t BigEndian(const unsigned char* bytes, int n) {
  uint32_t value = 0;
  for (int i = 0; i < n; ++i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

HeaderMarks ReadHeaderMarks(const std::string& path) {
  unsigned char header[kHeaderSize];
  // O_NONBLOCK keeps the open from waiting when the path is, for instance, a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  const ssize_t got = ::pread(fd, header, kHeaderSize, 0);
  ::close(fd);
  // A short or failed read gives zeros, the same marks as a missing or empty file.
  if (got != static_cast<ssize_t>(kHeaderSize)) return {};
  // Both are stored as signed 32-bit numbers.
  return {.applicationId = static_cast<int32_t>(BigEndian(header + 68, 4)),
          .version = static_cast<int32_t>(BigEndian(header + 60, 4))};
}

std::string CheckDatabaseFile(const std::string& path) {
  struct stat status {};
  // A missing file passes, so the later open decides whether it may be created.
  if (::stat(path.c_str(), &status) != 0) return {};  // missing: SQLite decides
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  if (status.st_size == 0) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ErrorReason(errno);
  unsigned char header[kHeaderSize];
  const ssize_t got = ::pread(fd, header, kHeaderSize, 0);
  ::close(fd);
  if (got != static_cast<ssize_t>(kHeaderSize) || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    return "not a mission archive (no database header)";
  }
  uint32_t pageSize = BigEndian(header + 16, 2);
  // In the SQLite header, the stored value 1 stands for a page size of 65536.
  if (pageSize == 1) pageSize = 65536;
  // The page size must be a power of two of at least 512; 4096 passes, while 1000 fails the bit
  // test.
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
    return "not a mission archive (damaged database header)";
  }
  const auto size = static_cast<uint64_t>(status.st_size);
  // The page count in the header holds when the change counter agrees with
  // the version it was written by.
  const bool countValid = std::memcmp(header + 24, header + 92, 4) == 0;
  // When the count is not valid, expected is 0 and only the whole-pages test applies.
  const uint64_t expected = countValid ? uint64_t{BigEndian(header + 28, 4)} * pageSize : 0;
  // With 4096-byte pages and 10 pages in the header, expected is 40960, so a 36864-byte file gives
  // "(36864 of 40960 bytes)".
  if (size % pageSize != 0 || size < expected) {
    return "damaged: the file is cut short (" + std::to_string(size) + " of " +
           std::to_string(expected > size ? expected : size) + " bytes)";
  }
  return {};
}

std::string DatabaseUri(const std::string& path, const std::string& query) {
  // An absolute path takes an empty authority, so that "//x" stays a path.
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const char c : path) {
    // These three characters would otherwise start an escape, the query or a fragment, so "a?b"
    // becomes "a%3Fb".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 15];
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

}  // namespace pelix3
