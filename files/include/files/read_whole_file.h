#pragma once
// Reading a file whole, for the logs and the settings file alike. Standard
// library and POSIX only, so the settings file reads without the decoder.

#include <cstdint>
#include <string>

namespace pelix3 {

struct ReadOutcome {
  std::string text;   // the file's bytes, one character each
  std::string error;  // empty when the file was read whole
};

// The whole content of a regular file. Anything else (missing path, folder,
// FIFO, device), and a file too large for memory, gives empty text and a
// reason in English; such paths are never opened for reading in a way that
// could block. Nothing is thrown.
ReadOutcome ReadWholeFile(const std::string& path);

// A size as the too-large reason states it: "800 bytes" below 1 KB, else in
// tenths of the largest unit it holds fewer than 1024 whole ones of, rounded
// half up ("12.5 MB", "4.0 GB"; units of 1024, TB the largest).
std::string SizeInWords(uint64_t bytes);

}  // namespace pelix3
