#pragma once
// Turns a log of received frames into FrameTable entries. A log is 8-bit text,
// lines split at line feeds only. After removing spaces and upper-casing, a
// line is a frame line when its characters 27-28 read "F0"; characters 1-5 are
// its label and characters 29 on its payload of hex digits, four bits each.

#include <array>
#include <cstdint>
#include <functional>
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

// One frame line as the decoder reads it: everything its label and values
// come from. Two lines with equal FrameLines decode to equal frames.
struct FrameLine {
  std::string_view label;  // the five upper-cased label characters
  int payloadDigits = 0;   // hex digits used, 0..kFullPayloadDigits
  // (payloadDigits + 1) / 2 bytes, two digits a byte, most significant first;
  // a character that is not a hex digit counts as 0, an odd last digit fills
  // the high half of its byte.
  const uint8_t* payload = nullptr;
};

// Hands each frame line of text to onFrame in file order, without a frame
// table and so without its capacity; the summary counts the lines as
// DecodeLogText's does. The FrameLine is valid during the call only.
DecodeSummary ScanFrameLines(std::string_view text,
                             const std::function<void(const FrameLine&)>& onFrame);

using FrameValues = std::array<double, kChannelCount>;

// The 111 values of a frame from its packed payload, exactly as decoding
// stores them.
void ComputeFrameValues(const uint8_t* payload, int payloadDigits, FrameValues& values);

// Reads path whole and decodes it. A file that cannot be read (also one too
// large for memory) adds no frames, the summary's readError says why, and
// nothing is thrown.
DecodeSummary DecodeLogFile(const std::string& path, FrameTable& table,
                            UnendedLastLine lastLine = UnendedLastLine::Decoded);

}  // namespace pelix3
