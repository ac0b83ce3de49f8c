// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "one_voice.h"

#include <gtest/gtest.h>

#include <QFile>
#include <numeric>

#include "sound_stream.h"
#include "wav_file.h"

namespace protarion {
namespace {

// Consecutive values make each sample recognisable, so one that is lost, repeated or shifted shows
// up in a comparison.
SoundSamples Ramp(int16_t first, size_t count) {
  std::vector<int16_t> samples(count);
  std::iota(samples.begin(), samples.end(), first);
  return std::make_shared<const std::vector<int16_t>>(std::move(samples));
}

// Reads count samples in pieces of an awkward size, as a stream asks for them.
std::vector<int16_t> Read(OneVoice& voice, size_t count, size_t piece = 7) {
  // With 7 samples a piece, the ends of sounds mostly fall inside a piece, where Render has to go
  // from sound to silence. The last piece is cut to what is left, and a count of 0 asks for
  // nothing.
  std::vector<int16_t> out(count);
  for (size_t at = 0; at < count; at += piece)
    voice.Render(std::span(out).subspan(at, std::min(piece, count - at)));
  return out;
}

std::vector<int16_t> Concat(std::initializer_list<std::vector<int16_t>> parts) {
  std::vector<int16_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// n must not exceed the length of the sound, as nothing here checks it.
std::vector<int16_t> Head(const SoundSamples& s, size_t n) { return {s->begin(), s->begin() + n}; }

TEST(OneVoice, ASoundCutByTheNextIsHeardUntilThenAndTheNextStartsFromItsFirstSample) {
  const SoundSamples a = Ramp(100, 50), b = Ramp(1000, 30);
  // The cuts fall before the first sample, after one, at the end of a full piece, inside the
  // second piece, and one sample before the end of a.
  for (size_t k : {size_t{0}, size_t{1}, size_t{7}, size_t{10}, size_t{49}}) {
    SCOPED_TRACE(k);
    OneVoice voice;
    voice.Start(a);
    const std::vector<int16_t> first = Read(voice, k);
    voice.Start(b);
    // 40 samples cover the 30 of b and 10 of silence, so a remainder of a coming back after b
    // would be seen.
    const std::vector<int16_t> rest = Read(voice, 40);
    EXPECT_EQ(Concat({first, rest}), Concat({Head(a, k), *b, std::vector<int16_t>(10, 0)}));
  }
}

TEST(OneVoice, ReplayingTheSameSoundRestartsIt) {
  const SoundSamples a = Ramp(1, 20);
  OneVoice voice;
  voice.Start(a);
  const std::vector<int16_t> first = Read(voice, 5);
  // The same shared samples are passed again, so the voice must go back to the start even though
  // the pointer has not changed.
  voice.Start(a);
  EXPECT_EQ(Concat({first, Read(voice, 22)}), Concat({Head(a, 5), *a, {0, 0}}));
}

TEST(OneVoice, StopSilencesAndASoundEndsInSilence) {
  const SoundSamples a = Ramp(1, 20);
  OneVoice voice;
  EXPECT_EQ(Read(voice, 9), std::vector<int16_t>(9, 0));
  voice.Start(a);
  // Starting a sound clears the count, although nine silent samples were read just before.
  EXPECT_EQ(voice.SilentSamples(), 0);
  const std::vector<int16_t> played = Read(voice, 6);
  voice.Stop();
  EXPECT_EQ(Concat({played, Read(voice, 10)}), Concat({Head(a, 6), std::vector<int16_t>(10, 0)}));
  EXPECT_EQ(voice.SilentSamples(), 10);

  voice.Start(a);
  // The sound fills 20 of the 25 samples. Only the 5 after its end count as silent, even though
  // they share a piece with its last samples.
  EXPECT_EQ(Read(voice, 25), Concat({*a, std::vector<int16_t>(5, 0)}));
  EXPECT_EQ(voice.SilentSamples(), 5);
  voice.Stop();  // nothing playing: still silence, still counted
  EXPECT_EQ(Read(voice, 3), std::vector<int16_t>(3, 0));
  // 5 + 3: a Stop with nothing playing must not restart the count.
  EXPECT_EQ(voice.SilentSamples(), 8);
}

// The data chunk of a WAV file exactly as the build wrote it (the header is the plain 44 bytes).
std::vector<int16_t> RawSamples(const QByteArray& file) {
  std::vector<int16_t> samples(static_cast<size_t>(file.size() - 44) / 2);
  // Samples are little-endian. Going through uint8_t keeps a low byte of 0x80 or more from being
  // sign-extended over the high byte: FF FF gives 65535, which becomes -1 as int16_t.
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(file[44 + 2 * i]) |
                                      static_cast<uint8_t>(file[45 + 2 * i]) << 8);
  return samples;
}

TEST(OneVoice, PlaysTheShippedSoundsBitExact) {
  for (const char* name : {"/H-H.wav", "/He3-He.wav"}) {
    SCOPED_TRACE(name);
    QFile file(QStringLiteral(PROTARION_SOUND_DIR) + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::optional<PcmSound> decoded =
        DecodeWav({reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())})
            .sound;
    ASSERT_TRUE(decoded.has_value());
    // The samples can match the file bit for bit only if no rate conversion is needed, so the test
    // stops here when the rates differ.
    ASSERT_EQ(decoded->sampleRate, SoundStream::SampleRate);
    const std::vector<int16_t> raw = RawSamples(bytes);
    OneVoice voice;
    voice.Start(std::make_shared<const std::vector<int16_t>>(MonoAtRate(*decoded, SoundStream::SampleRate)));
    // Reads 100 samples past the end, which must be silent, in pieces of 441 instead of the usual
    // 7.
    EXPECT_EQ(Read(voice, raw.size() + 100, 441), Concat({raw, std::vector<int16_t>(100, 0)}));
  }
}

}  // namespace
}  // namespace protarion
