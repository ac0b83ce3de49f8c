// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the reaction sounds: RIFF/WAVE files of 16-bit PCM, mono or stereo, at the rates sound
// files are made at, a few seconds long. Every read is checked against the end of the bytes, so a
// short, truncated or garbled file is simply not a sound; neither is one whose header promises
// more than a reaction sound can be, whose samples would take memory without end to decode.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace protarion {

struct PcmSound {
  int32_t sampleRate = 0;
  int32_t channels = 0;
  std::vector<int16_t> samples;  // interleaved, whole frames only
};

// What a sound file may be.
inline constexpr int32_t MinWavRate = 8000, MaxWavRate = 192000;
inline constexpr int32_t MaxWavChannels = 2;
inline constexpr uint32_t MaxWavDataBytes = 4u << 20;
inline constexpr size_t MaxWavFileBytes = 2 * MaxWavDataBytes;  // room for other chunks
inline constexpr int32_t MaxWavSeconds = 5;

// The sound in the bytes of a WAV file, or why there is none.
struct WavDecoding {
  std::optional<PcmSound> sound;
  std::string refusal;  // empty when there is a sound
};

// Chunks other than "fmt " and "data" are skipped; a last frame cut short is dropped.
WavDecoding DecodeWav(std::span<const uint8_t> bytes);

// The sound as one channel (the mean of its channels) at the given rate, by linear interpolation.
// A mono sound at that rate comes back sample for sample. The sound is one DecodeWav accepted.
std::vector<int16_t> MonoAtRate(const PcmSound& sound, int32_t rate);

// The whole load path of a sound for the stream: the bytes decoded, then made mono at the rate.
struct LoadedWav {
  std::optional<std::vector<int16_t>> samples;
  std::string refusal;  // empty when there are samples
};
LoadedWav LoadWav(std::span<const uint8_t> bytes, int32_t rate);

}  // namespace protarion
