// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reaction sounds in the video: decoded from the file, each sound starts at its frame's time,
// a new one cuts off the one playing, a stop silences it, and the track is as long as the picture.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../tone_wav.h"
#include "decoded_video.h"
#include "deferred_video.h"
#include "temp_folder_test.h"
#include "video_encoder.h"

namespace protarion {
namespace {

using testing::DecodedVideo;
using testing::DecodeVideo;

// The root mean square of the decoded sound from `from` to `to` seconds of the video.
double Level(const DecodedVideo& video, double from, double to) {
  const auto at = [&](double seconds) {
    return std::clamp<long>(std::lround((seconds - video.soundStart) * video.soundRate), 0, long(video.sound.size()));
  };
  double squares = 0;
  const long first = at(from), last = at(to);
  for (long i = first; i < last; ++i) squares += double(video.sound[i]) * video.sound[i];
  return last > first ? std::sqrt(squares / double(last - first)) : 0;
}

// Where the sound first reaches half the level of a tone of `amplitude`, searched from `from`.
double Onset(const DecodedVideo& video, double from, double amplitude) {
  const long start = std::max(0L, std::lround((from - video.soundStart) * video.soundRate));
  for (size_t i = size_t(start); i < video.sound.size(); ++i) {
    if (std::abs(video.sound[i]) >= amplitude / 2) return video.soundStart + double(i) / video.soundRate;
  }
  return -1;
}

class VideoSound : public testing::TempFolderTest {};

TEST_F(VideoSound, EachSoundStartsAtItsFramesTimeOneAtATimeInEveryFormatThatCarriesSound) {
  constexpr int Rate = 30, Frames = 60;
  testing::WriteWav(At("soft.wav"), testing::Tone(22050, 1.5, 0.25, 440), 22050);
  testing::WriteWav(At("loud.wav"), testing::Tone(22050, 1.5, 0.6, 440), 22050);
  using Kind = SoundCue::Kind;
  // Frame k (from 1) starts at (k - 1) / 30 s.
  std::vector<FrameSounds> cues(Frames);
  cues[5] = {{Kind::File, At("soft.wav")}};   // 1/6 s
  cues[20] = {{Kind::File, At("loud.wav")}};  // cuts the soft one at 2/3 s
  cues[30] = {{Kind::Stop, {}}};              // silence from 1 s
  cues[45] = {{Kind::File, At("soft.wav")}};  // 1.5 s, still playing at the end
  struct Case {
    const char* name;
    const char* codec;
    bool deferred;
  };
  for (const Case c : {Case{"clip.mp4", "aac", false}, Case{"clip.webm", "opus", false},
                       Case{"after.webm", "opus", true}}) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<VideoSink> sink;
    std::string error;
    if (c.deferred) {
      auto deferred = std::make_unique<DeferredVideo>();
      ASSERT_TRUE(deferred->Open(At(c.name), 64, 48, Rate, error)) << error;
      sink = std::move(deferred);
    } else {
      auto live = std::make_unique<VideoEncoder>();
      ASSERT_TRUE(live->Open(At(c.name), 64, 48, Rate, error)) << error;
      sink = std::move(live);
    }
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int k = 0; k < Frames; ++k) {
      picture.fill(QColor(4 * k, 0, 0));
      ASSERT_TRUE(sink->AddFrame(picture, cues[k], error)) << error;
    }
    ASSERT_TRUE(sink->Finish(error)) << error;

    const DecodedVideo video = DecodeVideo(At(c.name));
    ASSERT_EQ(video.soundCodec, c.codec);
    ASSERT_GT(video.soundRate, 0);
    // As long as the picture, to the codec's frame (1024 samples of AAC, 960 of Opus): its last one
    // is padded, and decoders give it whole.
    const double codecFrame = 1024.0 / video.soundRate;
    EXPECT_NEAR(video.soundEnd, video.start + video.seconds, codecFrame);
    EXPECT_NEAR(video.soundStart + double(video.sound.size()) / video.soundRate, video.start + video.seconds, codecFrame);
    // Onsets are measured from the first frame's time.
    EXPECT_NEAR(Onset(video, 0, 0.25) - video.start, 5.0 / Rate, 0.003);
    EXPECT_NEAR(Onset(video, 18.0 / Rate, 0.6) - video.start, 20.0 / Rate, 0.003);
    EXPECT_NEAR(Onset(video, 40.0 / Rate, 0.25) - video.start, 45.0 / Rate, 0.003);
    const double rms = std::sqrt(0.5);  // of a sine
    struct Span {
      double from, to, level;
    };
    for (const Span s : {Span{0.01, 4.5 / Rate, 0}, Span{6.0 / Rate, 19.5 / Rate, 0.25 * rms},
                         Span{21.0 / Rate, 29.5 / Rate, 0.6 * rms}, Span{31.0 / Rate, 44.5 / Rate, 0},
                         Span{46.0 / Rate, 59.0 / Rate, 0.25 * rms}}) {
      SCOPED_TRACE(s.from);
      EXPECT_NEAR(Level(video, s.from, s.to), s.level, 0.03);
    }
  }
}

TEST_F(VideoSound, AGifStaysSilent) {
  VideoEncoder encoder;
  std::string error;
  ASSERT_TRUE(encoder.Open(At("clip.gif"), 32, 24, 50, error)) << error;
  QImage picture(32, 24, QImage::Format_RGB32);
  picture.fill(Qt::black);
  ASSERT_TRUE(encoder.AddFrame(picture, {{SoundCue::Kind::Alert, {}}}, error)) << error;
  ASSERT_TRUE(encoder.Finish(error)) << error;
  const DecodedVideo video = DecodeVideo(At("clip.gif"));
  EXPECT_EQ(video.frames.size(), 1u);
  EXPECT_EQ(video.soundCodec, "");
}

}  // namespace
}  // namespace protarion
