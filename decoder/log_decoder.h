#pragma once
// Turns a log of received frames into FrameTable entries. A log is 8-bit text,
// lines split at line feeds only. After removing spaces and upper-casing, a
// line is a frame line when its characters 27-28 read "F0"; characters 1-5 are
// its label and characters 29 on its payload of hex digits, four bits each.

#include <cstdint>
#include <string>
#include <string_view>

#include "decoder/frame_table.h"

namespace pelix3 {

// A payload of this many digits fills every channel field.
inline constexpr int FullPayloadDigits = 250;

struct ReadOutcome {
  std::string text;   // the file's bytes, one character each
  std::string error;  // empty when the file was read whole
};

// The whole content of a regular file. Anything else (missing path, folder,
// FIFO, device) gives empty text and a reason; such paths are never opened
// for reading in a way that could block.
ReadOutcome ReadWholeFile(const std::string& path);

// What one decode saw, so that callers can report the quality of a pass.
struct DecodeSummary {
  int64_t lineCount = 0;         // lines as split at line feeds
  int64_t frameLineCount = 0;    // lines that passed the frame test
  int64_t skippedLineCount = 0;  // other lines holding more than a line end
  int64_t shortFrameCount = 0;   // frame lines with fewer than 250 payload digits
  std::string readError;         // why the file could not be read, if it could not
};

// Appends the frames of text to table, numbered on from its FrameCount.
DecodeSummary DecodeLogText(std::string_view text, FrameTable& table);

// Reads path whole and decodes it; an unreadable file decodes as empty text.
DecodeSummary DecodeLogFile(const std::string& path, FrameTable& table);

}  // namespace pelix3
