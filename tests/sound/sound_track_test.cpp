// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A recording's sound track follows the rules the window plays by: each frame's sounds start at
// the frame's first sample, one at a time, a new one cutting off the one playing, a stop silencing
// it, and the alert where a file cannot be played.
#include "sound_track.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "../temp_folder_test.h"
#include "../tone_wav.h"

namespace protarion {
namespace {

using SoundTrackTest = testing::TempFolderTest;

TEST(SoundTrack, FramesStartAtTheirTimeToTheSample) {
  struct Case {
    int rate;
    int frames;
  };
  for (const Case c : {Case{60, 61}, Case{7, 15}, Case{50, 3}}) {
    SCOPED_TRACE(c.rate);
    SoundTrack track(48000, c.rate);
    std::vector<int16_t> out;
    for (int k = 0; k < c.frames; ++k) {
      EXPECT_EQ(int64_t(out.size()), int64_t(k) * 48000 / c.rate) << "frame " << k << " starts at (k - 1) / fps";
      track.AddFrame({}, out);
    }
    EXPECT_EQ(int64_t(out.size()), int64_t(c.frames) * 48000 / c.rate);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
  }
}

TEST_F(SoundTrackTest, ANewSoundCutsTheOldAStopSilencesAndTheAlertStandsInForWhatCannotPlay) {
  constexpr int Rate = 8000, Fps = 5, PerFrame = Rate / Fps;
  // Long steady samples whose value tells which sound plays.
  testing::WriteWav(At("low.wav"), std::vector<int16_t>(2 * Rate, 1000), Rate);
  testing::WriteWav(At("high.wav"), std::vector<int16_t>(2 * Rate, 3000), Rate);
  std::ofstream(At("broken.wav")) << "no sound";
  const std::vector<int16_t> alert = AlertSound(Rate);
  ASSERT_LT(alert.size(), size_t(PerFrame));
  using Kind = SoundCue::Kind;
  const std::vector<FrameSounds> frames = {
      {},
      {{Kind::File, At("low.wav")}},
      {},
      {{Kind::File, At("high.wav")}},  // cuts low off
      {{Kind::Stop, {}}},
      {{Kind::Alert, {}}},
      {{Kind::File, At("broken.wav")}},
      {{Kind::File, At("missing.wav")}},
      {{Kind::File, At("high.wav")}, {Kind::Stop, {}}},  // within one frame the last word counts
      {{Kind::Stop, {}}, {Kind::File, At("low.wav")}},
  };
  SoundTrack track(Rate, Fps);
  std::vector<int16_t> out;
  for (const FrameSounds& cues : frames) track.AddFrame(cues, out);
  ASSERT_EQ(out.size(), frames.size() * PerFrame);
  const auto frame = [&](int k) { return std::vector<int16_t>(out.begin() + k * PerFrame, out.begin() + (k + 1) * PerFrame); };
  const auto steady = [](int16_t value) { return std::vector<int16_t>(PerFrame, value); };
  std::vector<int16_t> alertFrame = alert;
  alertFrame.resize(PerFrame, 0);
  EXPECT_EQ(frame(0), steady(0));
  EXPECT_EQ(frame(1), steady(1000));
  EXPECT_EQ(frame(2), steady(1000));
  EXPECT_EQ(frame(3), steady(3000));
  EXPECT_EQ(frame(4), steady(0));
  EXPECT_EQ(frame(5), alertFrame);
  EXPECT_EQ(frame(6), alertFrame) << "a file that is no sound";
  EXPECT_EQ(frame(7), alertFrame) << "a file that is gone";
  EXPECT_EQ(frame(8), steady(0));
  EXPECT_EQ(frame(9), steady(1000));
}

// A sound the window played quietly is a quarter as loud on the track, the same file loud beside
// it keeps its level, and the quiet alert is the alert quartered.
TEST_F(SoundTrackTest, AQuietCueIsAQuarterOfTheLevel) {
  constexpr int Rate = 8000, Fps = 5, PerFrame = Rate / Fps;
  testing::WriteWav(At("tone.wav"), std::vector<int16_t>(2 * Rate, -3001), Rate);
  using Kind = SoundCue::Kind;
  SoundTrack track(Rate, Fps);
  std::vector<int16_t> out;
  for (const FrameSounds& cues : std::vector<FrameSounds>{{{Kind::File, At("tone.wav"), true}},
                                                          {{Kind::File, At("tone.wav"), false}},
                                                          {{Kind::File, At("tone.wav"), true}},
                                                          {{Kind::Alert, {}, true}}})
    track.AddFrame(cues, out);
  const auto frame = [&](int k) { return std::vector<int16_t>(out.begin() + k * PerFrame, out.begin() + (k + 1) * PerFrame); };
  EXPECT_EQ(frame(0), std::vector<int16_t>(PerFrame, -750));
  EXPECT_EQ(frame(1), std::vector<int16_t>(PerFrame, -3001));
  EXPECT_EQ(frame(2), std::vector<int16_t>(PerFrame, -750));
  std::vector<int16_t> alert = Quartered(AlertSound(Rate));
  alert.resize(PerFrame, 0);
  EXPECT_EQ(frame(3), alert);
}

TEST(AlertSound, IsShortAudibleAndEndsQuietly) {
  const std::vector<int16_t> alert = AlertSound(48000);
  EXPECT_GT(alert.size(), 48000u / 20);
  EXPECT_LT(alert.size(), 48000u / 2);
  EXPECT_GT(*std::max_element(alert.begin(), alert.end()), 8000);
  EXPECT_LT(std::abs(alert.front()) + std::abs(alert.back()), 600) << "neither end clicks";
}

}  // namespace
}  // namespace protarion
