#pragma once
// Turns a log of received frames into FrameTable entries. A log is 8-bit text,
// lines split at line feeds only. After removing spaces and upper-casing, a
// line is a frame line when its characters 27-28 read "F0"; characters 1-5 are
// its label and characters 29 on its payload of hex digits, four bits each.

#include <cstdint>
#include <string>
#include <string_view>

#include "decoder/frame_table.h"
#include "files/read_whole_file.h"

namespace pelix3 {

// A payload of this many digits fills every channel field.
inline constexpr int kFullPayloadDigits = 250;

// What one decode saw, so that callers can report the quality of a pass.
struct DecodeSummary {
  int64_t lineCount = 0;         // lines as split at line feeds
  int64_t frameLineCount = 0;    // lines that passed the frame test
  int64_t skippedLineCount = 0;  // other lines holding more than a line end
  int64_t shortFrameCount = 0;   // frame lines with fewer than 250 payload digits
  // Why nothing was decoded from the file, in English ("No such file or
  // directory", "too large (4.0 GB)", "out of memory"); empty when it was
  // read and decoded whole. Callers show it as "<path> could not be read:
  // <readError>".
  std::string readError;
  // Bytes of an unended last line that were left out (UnendedLastLine::LeftOut).
  int64_t leftOutBytes = 0;
};

// What becomes of a last line without its line feed: a log is read as it
// stands (Decoded), or, while a receiver may still be writing that line, it
// waits for its line feed (LeftOut).
enum class UnendedLastLine { Decoded, LeftOut };

// Appends the frames of text to table, numbered on from its FrameCount.
DecodeSummary DecodeLogText(std::string_view text, FrameTable& table);

// Reads path whole and decodes it. A file that cannot be read (also one too
// large for memory) adds no frames, the summary's readError says why, and
// nothing is thrown.
DecodeSummary DecodeLogFile(const std::string& path, FrameTable& table,
                            UnendedLastLine lastLine = UnendedLastLine::Decoded);

}  // namespace pelix3
