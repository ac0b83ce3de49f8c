// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the two reaction sounds as 16-bit mono PCM WAV files into every folder named on the
// command line: "H-H.wav", a short soft click, and "He3-He.wav", a brighter, longer chime.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int SampleRate = 22050;

struct Partial {
  double frequency;  // Hz
  double amplitude;  // of full scale
  double decay;      // seconds for the amplitude to fall to 1/e
};

// Decaying sine partials with a short linear attack and a fade to silence at the end, so that
// neither end of the sound clicks.
std::vector<int16_t> Synthesize(double seconds, double attack, const std::vector<Partial>& partials) {
  const int count = static_cast<int>(seconds * SampleRate);
  const int fade = SampleRate / 100;  // 10 ms
  std::vector<int16_t> samples(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    double value = 0;
    for (const Partial& p : partials)
      value += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * std::numbers::pi * p.frequency * t);
    value *= std::min(1.0, t / attack) * std::min(1.0, static_cast<double>(count - 1 - i) / fade);
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
  }
  return samples;
}

void PutLE(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLE(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLE(out, 16, 4);  // format chunk size
  PutLE(out, 1, 2);   // PCM
  PutLE(out, 1, 2);   // mono
  PutLE(out, SampleRate, 4);
  PutLE(out, SampleRate * 2, 4);  // bytes per second
  PutLE(out, 2, 2);               // bytes per frame
  PutLE(out, 16, 2);              // bits per sample
  out.write("data", 4);
  PutLE(out, dataBytes, 4);
  for (int16_t s : samples) PutLE(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sounds DIR...\n");
    return 2;
  }
  // Two protons meet: a soft, dull tick of a few hundredths of a second.
  const auto click = Synthesize(0.06, 0.002, {{900, 0.30, 0.010}, {1800, 0.08, 0.006}});
  // Two helium-3 nuclei merge: a bell-like chime with inharmonic overtones, ringing out.
  const auto chime = Synthesize(
      0.9, 0.004, {{1046.5, 0.32, 0.30}, {2637.0, 0.16, 0.18}, {3953.0, 0.09, 0.10}, {5612.0, 0.04, 0.06}});
  for (int i = 1; i < argc; ++i) {
    const std::string dir = argv[i];
    if (!WriteWav(dir + "/H-H.wav", click) || !WriteWav(dir + "/He3-He.wav", chime)) {
      std::fprintf(stderr, "make_sounds: cannot write into %s\n", dir.c_str());
      return 1;
    }
  }
  return 0;
}
