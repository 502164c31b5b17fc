#pragma once
// Reading a file whole, for the logs and the settings file alike. Standard
// library and POSIX only, so the settings file reads without the decoder.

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

}  // namespace pelix3
