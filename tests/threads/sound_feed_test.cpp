// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The voice between two threads: one hands it sounds as the frame loop does, the other takes its
// samples as the sound stream's thread does (a plain buffer standing in for the audio sink).
// Whatever the interleaving, the samples must be whole pieces of the sounds handed over.
#include "sound_feed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace protarion {
namespace {

// Sound k's sample i is k * 1000 + i + 1: never zero, and it says which sound and where.
constexpr int SoundCount = 8;
SoundSamples MakeSound(int k) {
  std::vector<int16_t> samples(static_cast<size_t>(40 + 113 * k));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(k * 1000 + static_cast<int>(i) + 1);
  return std::make_shared<const std::vector<int16_t>>(std::move(samples));
}

// Checks the rendered pieces: each is a run of one sound (going on from the previous piece, or
// from its first sample) followed by silence.
class PieceCheck {
 public:
  std::string failure;

  void Check(const std::vector<int16_t>& piece) {
    size_t at = 0;
    if (piece[0] != 0) {
      const int k = (piece[0] - 1) / 1000, first = (piece[0] - 1) % 1000;
      const bool goesOn = k == lastSound_ && first == lastIndex_ + 1;
      if (first != 0 && !goesOn) return Fail("a sound resumed at sample " + std::to_string(first));
      for (; at < piece.size() && piece[at] != 0; ++at)
        if (piece[at] != piece[0] + static_cast<int>(at)) return Fail("samples out of order in a piece");
      lastSound_ = k;
      lastIndex_ = first + static_cast<int>(at) - 1;
    }
    for (; at < piece.size(); ++at)
      if (piece[at] != 0) return Fail("a sound after silence within one piece");
    if (piece.back() == 0) lastSound_ = -1;
  }

 private:
  void Fail(const std::string& what) {
    if (failure.empty()) failure = what;
  }
  int lastSound_ = -1, lastIndex_ = -1;
};

TEST(SoundFeed, TheFrameLoopAndTheSoundThreadShareTheVoice) {
  std::vector<SoundSamples> sounds;
  for (int k = 0; k < SoundCount; ++k) sounds.push_back(MakeSound(k));
  SoundFeed feed(std::chrono::milliseconds(20));
  std::atomic<bool> handing = true;
  PieceCheck check;
  int64_t renderedPieces = 0;

  std::thread stream([&] {
    std::vector<int16_t> piece(37);
    // Goes on for at least one piece after the handing over has ended with a sound.
    for (bool last = false; !last || renderedPieces < 100;) {
      last = !handing;
      feed.Render(piece);
      check.Check(piece);
      ++renderedPieces;
    }
  });
  std::mt19937 random(7);
  int starts = 0;
  for (int i = 0; i < 20000; ++i) {
    const int what = static_cast<int>(random() % 10);
    if (what == 0) {
      feed.Stop();
    } else if (what < 6) {
      feed.Start(sounds[random() % SoundCount]);
      ++starts;
    } else {
      std::this_thread::yield();
    }
    if (i % 1000 == 0) {
      EXPECT_LE(feed.Delays().count, starts);
    }
  }
  feed.Start(sounds[0]);
  ++starts;
  handing = false;
  stream.join();

  EXPECT_EQ(check.failure, "");
  const SoundFeed::StartDelays delays = feed.Delays();
  EXPECT_GT(delays.count, 0);
  EXPECT_LE(delays.count, starts);
  EXPECT_LE(delays.longest, delays.total);
}

}  // namespace
}  // namespace protarion
