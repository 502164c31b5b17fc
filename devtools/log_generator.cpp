#include "devtools/log_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"
#include "decoder/log_decoder.h"
#include "devtools/frame_encoder.h"

namespace pelix3 {
namespace {

constexpr int kSecondsPerFrame = 10;
constexpr int kFramesPerOrbit = 90 * 60 / kSecondsPerFrame;
// A run of frames not received lasts five minutes of the pass.
constexpr int kLostRunFrames = 30;
// The clock after a restart: the frames begin this long after it.
constexpr uint32_t kSecondsToFirstFrameAfterReset = 42;

// Only the raw 32-bit output of the engine is used: its sequence is fixed by
// the standard, while the standard distributions differ between libraries.
class Noise {
 public:
  explicit Noise(uint32_t seed) : engine_(seed) {}
  uint32_t Next() { return static_cast<uint32_t>(engine_()); }
  // Uniform in [-amplitude, amplitude].
  double Jitter(double amplitude) { return amplitude * (2.0 * Next() / 4294967295.0 - 1.0); }

 private:
  std::mt19937 engine_;
};

// The field bits that the decoder turns back into the raw integer nearest to
// what the channel's calibration needs for value, clamped to what the field
// can express.
uint32_t FieldFor(int channel, double value) {
  const ChannelSpec& spec = kChannelTable[static_cast<size_t>(channel)];
  const Calibration& cal = spec.calibration;
  double raw = value;
  if (cal.kind == CalibrationKind::Linear) raw = (value - cal.offset) / cal.scale;
  if (cal.kind == CalibrationKind::Scale) raw = value / cal.scale;
  if (cal.kind == CalibrationKind::Power)
    raw = std::pow(std::max(0.0, value / cal.scale), 1.0 / cal.exponent);

  const double fieldMax = std::ldexp(1.0, spec.width) - 1.0;
  // The signed readings subtract 255 or 65535 at or above 127 or 32768.
  if (spec.conversion == Conversion::S8) {
    const double r = std::clamp(std::round(raw), -128.0, fieldMax - 255.0);
    return static_cast<uint32_t>(r >= 0 && r < 127 ? r : r + 255);
  }
  if (spec.conversion == Conversion::S16) {
    const double r = std::clamp(std::round(raw), -32767.0, 32767.0);
    return static_cast<uint32_t>(r >= 0 ? r : r + 65535);
  }
  return static_cast<uint32_t>(std::clamp(std::round(raw), 0.0, fieldMax));
}

struct PassConstants {
  double orbitPhase;  // where in its orbit the pass begins
  uint32_t startTime;
  uint32_t lastTcSign;
  uint32_t eventCount;
};

// Where frame i of a pass stands in time: frames since the pass began, and
// the on-board clock's time and uptime then.
struct FrameTime {
  int elapsed;
  uint32_t clock;
  uint32_t uptime;
};

// Frame i of the pass: status words stay put, power and temperatures follow
// the sun, the magnetic field turns with the orbit, and everything carries a
// little sensor noise.
RawFields SimulatedFields(const PassConstants& pass, const FrameTime& time, Noise& noise) {
  const double phase = pass.orbitPhase + 2.0 * std::numbers::pi * time.elapsed / kFramesPerOrbit;
  const double sun = std::max(0.0, std::sin(phase));  // 0 in eclipse
  const bool lit = sun > 0.05;
  RawFields f{};
  auto set = [&f](int channel, double value) {
    f[static_cast<size_t>(channel)] = FieldFor(channel, value);
  };
  auto bits = [&f](int channel, uint32_t field) { f[static_cast<size_t>(channel)] = field; };

  bits(0, time.clock);
  bits(1, time.uptime);
  bits(2, pass.lastTcSign);
  bits(3, 0x0412);
  bits(4, 1);
  bits(5, 0x0A3);
  bits(6, pass.startTime - 5400u);
  bits(7, pass.eventCount + static_cast<uint32_t>(time.elapsed / 30));
  const uint32_t statusBits[] = {3, 1, 2, 5, 1, 1, 0, 1, 1, 1, 0, 17, 4, 1, 1, 1, 3, 2, 1};
  for (int c = 8; c <= 26; ++c) bits(c, statusBits[c - 8]);
  bits(27, 0x0A05);

  set(28, 320 + 40 * sun + noise.Jitter(4));
  set(29, 180 + 25 * sun + noise.Jitter(3));
  set(30, -120 + 480 * sun + noise.Jitter(6));
  set(31, 60 + noise.Jitter(2));
  for (int c = 32; c <= 37; ++c) {
    const double full = c == 34 ? 6.5 : 19.5;
    set(c, lit ? full * (0.85 + 0.15 * sun) + noise.Jitter(0.1) : 0.2 + noise.Jitter(0.05));
  }
  for (int c = 38; c <= 49; ++c) {
    const double facing = std::max(0.0, std::cos(phase + 0.5 * (c - 38)));
    set(c, 210 * sun * facing + noise.Jitter(1.5));
  }
  bits(50, 0x1C07);
  for (int c = 51; c <= 53; ++c) bits(c, lit ? 1 : 0);
  for (int c = 54; c <= 56; ++c) set(c, 150 + 250 * sun + noise.Jitter(8));
  for (int c = 57; c <= 59; ++c) set(c, 7.6 + 0.5 * sun + noise.Jitter(0.02));
  bits(60, 1);
  bits(61, 0);
  bits(62, 1);
  set(63, 2.1 + noise.Jitter(0.3));
  set(64, 150 + noise.Jitter(5));
  set(65, -104 + 6 * std::cos(phase * 3) + noise.Jitter(1.5));
  set(66, 1.6 + 0.9 * std::sin(phase * 4));
  bits(67, 1);
  bits(68, 1);
  bits(69, 2);
  bits(70, 0x0101);
  set(71, 100 + noise.Jitter(4));
  set(72, 5 + noise.Jitter(0.5));
  bits(73, static_cast<uint32_t>(118 + noise.Next() % 9));
  bits(74, static_cast<uint32_t>(128 + 60 * std::sin(phase * 4)));
  set(75, 282 + 8 * sun + noise.Jitter(1));
  bits(76, static_cast<uint32_t>(std::lround(24 + 6 * sun)));
  for (int c = 77; c <= 84; ++c)
    bits(c, static_cast<uint32_t>(std::lround(20 + 45 * sun + c - 77)));
  set(85, 28 + 6 * sun + noise.Jitter(0.5));
  set(86, 35 + 5 * sun + noise.Jitter(0.8));
  set(87, 31 + 5 * sun + noise.Jitter(0.8));
  for (int c = 88; c <= 91; ++c) set(c, 5 + 35 * sun + noise.Jitter(0.3));
  bits(92, 0x0003);
  bits(93, 2);
  bits(94, 80);
  bits(95, 1);
  bits(96, 0);
  for (int c = 97; c <= 99; ++c) set(c, 150 * std::sin(phase * 7 + c) + noise.Jitter(20));
  set(100, 30000 * std::cos(phase * 2) + noise.Jitter(150));
  set(101, 30000 * std::sin(phase * 2) + noise.Jitter(150));
  set(102, 12000 * std::cos(phase) + noise.Jitter(150));
  for (int c = 103; c <= 108; ++c) set(c, 60 * std::sin(phase * 5 + c) + noise.Jitter(3));
  bits(109, 0);
  return f;
}

std::string Hex(uint32_t value, int digits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text(static_cast<size_t>(digits), '0');
  for (int d = digits - 1; d >= 0; --d, value >>= 4)
    text[static_cast<size_t>(d)] = kHex[value & 0xF];
  return text;
}

// A line of another frame type: as a frame line, but with "A5" where a
// telemetry frame has its "F0" marker (normalised positions 27-28).
std::string BeaconLine(uint32_t sequence, Noise& noise, bool spaced) {
  std::string payload;
  for (int word = 0; word < 8; ++word) payload += Hex(noise.Next(), 8);
  std::string line = EncodeFrameLine(Hex(sequence, 5), payload, spaced);
  int position = 0;
  for (char& c : line) {
    if (c == ' ') continue;
    ++position;
    if (position == 27) c = 'A';
    if (position == 28) {
      c = '5';
      break;
    }
  }
  return line;
}

// n things spread evenly over count slots: how many of them fall at slot i
// (0 or 1 when n <= count). The shares of all slots add up to n.
int SpreadShare(int i, int n, int count) {
  if (n <= 0 || count <= 0) return 0;
  const int64_t before = (static_cast<int64_t>(i) * n + count - 1) / count;
  const int64_t after = (static_cast<int64_t>(i + 1) * n + count - 1) / count;
  return static_cast<int>(after - before);
}

}  // namespace

std::string GenerateLog(const LogOptions& options) {
  Noise noise(options.seed);
  const PassConstants pass{noise.Next() / 4294967296.0 * 2.0 * std::numbers::pi,
                           0x2E000000u + noise.Next() % 0x01000000u, noise.Next(),
                           1200 + noise.Next() % 400};
  const int frameCount = std::max(0, options.frameCount);
  const int beaconCount = std::max(0, options.otherLineCount - 1);
  const int shortCount = std::clamp(options.shortFrameCount, 0, frameCount);
  const std::string_view lineEnd = options.crlf ? "\r\n" : "\n";
  uint32_t sequence = (options.seed * 7919u) & 0xFFFFFu;

  std::string log;
  log.reserve(static_cast<size_t>(frameCount + beaconCount + 1) * 420);
  auto appendBeacon = [&] {
    log.append(BeaconLine(sequence++ & 0xFFFFFu, noise, options.spaced));
    log.append(lineEnd);
  };
  if (options.otherLineCount > 0) {
    log.append("Pelix-3 downlink 437.250 MHz, station log, pass " + std::to_string(options.seed));
    log.append(lineEnd);
  }
  const int lostRuns = std::max(0, options.lostRunCount);
  int elapsed = 0;
  int resetAt = -1;  // elapsed frames when the clock restarted
  for (int i = 0; i < frameCount; ++i, ++elapsed) {
    // The lost runs fall between frames, evenly spread, never before the first.
    if (i > 0 && i * (lostRuns + 1) / frameCount != (i - 1) * (lostRuns + 1) / frameCount)
      elapsed += kLostRunFrames;
    if (i + 1 == options.clockResetFrame) resetAt = elapsed;
    const auto seconds = static_cast<uint32_t>(elapsed * kSecondsPerFrame);
    const auto sinceReset = static_cast<uint32_t>((elapsed - resetAt) * kSecondsPerFrame);
    const FrameTime time = resetAt < 0
                               ? FrameTime{elapsed, pass.startTime + seconds, 259200u + seconds}
                               : FrameTime{elapsed, kSecondsToFirstFrameAfterReset + sinceReset,
                                           kSecondsToFirstFrameAfterReset + sinceReset};
    std::string payload = EncodePayload(SimulatedFields(pass, time, noise));
    // At most 248 digits, so that even the CR of a CR LF line end, read as
    // one more payload character, leaves the frame short.
    if (SpreadShare(i, shortCount, frameCount) > 0)
      payload.resize(noise.Next() % (kFullPayloadDigits - 1));
    log.append(EncodeFrameLine(Hex(sequence++ & 0xFFFFFu, 5), payload, options.spaced));
    log.append(lineEnd);
    for (int b = SpreadShare(i, beaconCount, frameCount); b > 0; --b) appendBeacon();
  }
  // Without frames to stand between, the beacon lines come one after another.
  for (int b = frameCount == 0 ? beaconCount : 0; b > 0; --b) appendBeacon();
  return log;
}

}  // namespace pelix3
