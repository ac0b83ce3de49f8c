#pragma once
// Reading the reaction sounds: RIFF/WAVE files of 16-bit PCM, any channel count and rate. Every
// read is checked against the end of the bytes, so a short, truncated or garbled file is simply
// not a sound.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace protarion {

struct PcmSound {
  int32_t sampleRate = 0;
  int32_t channels = 0;
  std::vector<int16_t> samples;  // interleaved, whole frames only
};

// The sound in the bytes of a WAV file, or nothing when they are not 16-bit PCM WAV. Chunks other
// than "fmt " and "data" are skipped; a last frame cut short is dropped.
std::optional<PcmSound> DecodeWav(std::span<const uint8_t> bytes);

// The sound as one channel (the mean of its channels) at the given rate, by linear interpolation.
// A mono sound at that rate comes back sample for sample.
std::vector<int16_t> MonoAtRate(const PcmSound& sound, int32_t rate);

}  // namespace protarion
