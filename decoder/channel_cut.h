#pragma once
// Cutting channels 0..109 out of a frame's payload bits and calibrating them:
// the per-frame arithmetic of decoding, kept apart from the line rules so that
// it can use vector instructions.

#include <cstddef>
#include <cstdint>

namespace pelix3 {

// The payload's bits are packed most significant first. Every field is read
// with a load of up to sixteen bytes from at most its first byte, so the buffer must hold this
// many readable bytes after the last byte that carries payload bits.
inline constexpr size_t kCutReadSlack = 16;

// Stores the calibrated values of channels 0..109 into values[0..110) for a
// payload of bitCount bits. A field cut short by the end of the payload reads
// only its existing bits; a field with none of them reads as 0.
void CutChannels(const uint8_t* bytes, int bitCount, double* values);

// The same, one channel at a time and without vector instructions: what
// CutChannels falls back to on processors without them.
void CutChannelsPortable(const uint8_t* bytes, int bitCount, double* values);

// Whether CutChannels takes whole payloads with vector instructions here: when
// the active tier (cpu_tier.h) is Avx2, as long as the channel layout allows it.
bool CutChannelsVectorised();

}  // namespace pelix3
