// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A steady tone as a 16-bit mono PCM WAV file: a sound whose level tells where it plays.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace protarion::testing {

inline std::vector<int16_t> Tone(int rate, double seconds, double amplitude, double frequency) {
  std::vector<int16_t> samples(size_t(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = int16_t(std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * frequency * double(i) / rate)));
  }
  return samples;
}

inline void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
  std::ofstream out(path, std::ios::binary);
  const auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char(value >> (8 * i) & 0xff));
  };
  const uint32_t data = uint32_t(samples.size() * 2);
  out.write("RIFF", 4);
  put(36 + data, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(uint32_t(rate), 4);
  put(uint32_t(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  out.write("data", 4);
  put(data, 4);
  for (const int16_t s : samples) put(uint16_t(s), 2);
}

}  // namespace protarion::testing
