#pragma once
// Synthetic downlink logs: a simulated pass whose housekeeping values drift
// plausibly over an orbit (sunlight and eclipse, a rotating magnetic field),
// encoded into frame lines, with the kinds of lines a real log also holds.

#include <cstdint>
#include <string>

namespace pelix3 {

struct LogOptions {
  int frameCount = 40;
  uint32_t seed = 1;
  bool spaced = false;      // a space between the hex bytes of each line
  bool crlf = false;        // CR LF line ends instead of LF
  int otherLineCount = 0;   // lines that are not frames: a header line, then beacon lines
  int shortFrameCount = 0;  // frames whose payload is cut short (at most frameCount)
  // Runs of frames that were not received, evenly spread over the pass: the
  // on-board time jumps over each.
  int lostRunCount = 0;
  // From this frame on (1-based) the on-board clock counts again from its
  // start, as after a restart of the computer; 0: never.
  int clockResetFrame = 0;
};

// The log's text, every line ended. The same options give the same bytes.
// Decoded, it holds frameCount frame lines, otherLineCount other lines and
// shortFrameCount frames with fewer than 250 payload digits (also with CR LF,
// whose CR counts as a payload character).
std::string GenerateLog(const LogOptions& options);

}  // namespace pelix3
