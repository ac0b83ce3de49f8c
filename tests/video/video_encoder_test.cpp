// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_encoder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPainter>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "decoded_video.h"
#include "file_size_limit.h"
#include "temp_folder_test.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;
using testing::DecodedVideo;
using testing::DecodeVideo;
using testing::FileSizeLimit;
using testing::LumaPsnr;

// Frame k of a small animation like the program's: coloured discs moving on black.
QImage Picture(int width, int height, int k) {
  QImage picture(width, height, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor colours[] = {QColor(213, 94, 0), QColor(86, 180, 233), QColor(240, 228, 66), QColor(128, 128, 128)};
  for (int i = 0; i < 12; ++i) {
    painter.setBrush(colours[i % 4]);
    painter.setPen(Qt::NoPen);
    const double x = std::fmod(7.0 * i + 2.5 * k, width - 10.0), y = std::fmod(11.0 * i + 1.5 * k, height - 10.0);
    painter.drawEllipse(QRectF(x, y, 9, 9));
  }
  return picture;
}

using VideoEncoderTest = testing::TempFolderTest;

struct FormatCase {
  const char* name;
  const char* codec;
  int rate;
  bool padded;     // 4:2:0 needs even sizes
  double minPsnr;  // luma, what the codec's loss allows
  VideoEncoding encoding = VideoEncoding::Live;
};

// On crowded 1198 x 898 frames of a 3000 H run the luma keeps about 31 dB in H.264 at CRF 18 and
// 29 dB in VP9 at CRF 40; the GIF's error is the distance to the nearest palette entry (45 dB).
// Two different frames are 10 to 20 dB apart, so the bound of 25 dB tells the right frame from
// a wrong one.
const FormatCase Formats[] = {
    {"clip.mp4", "h264", 60, true, 25},
    {"clip.webm", "vp9", 30, true, 25},
    {"clip.gif", "gif", 50, false, 25},
    // The window's WebM: the same codec fed from the lossless stash when the recording ends.
    {"after.webm", "vp9", 30, true, 25, VideoEncoding::AfterRecording},
};

TEST_F(VideoEncoderTest, WhatIsWrittenDecodesToTheSameFramesSizeAndDuration) {
  constexpr int Width = 101, Height = 75, Frames = 30;  // odd on purpose
  ASSERT_LT(LumaPsnr(Picture(Width, Height, 0), Picture(Width, Height, Frames - 1)), 20);
  for (const FormatCase& f : Formats) {
    SCOPED_TRACE(f.name);
    VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open(At(f.name), Width, Height, f.rate, error, f.encoding)) << error;
    for (int k = 0; k < Frames; ++k) ASSERT_TRUE(encoder.AddFrame(Picture(Width, Height, k), error)) << error;
    ASSERT_TRUE(encoder.Finish(error)) << error;

    const DecodedVideo video = DecodeVideo(At(f.name));
    ASSERT_TRUE(video.opened);
    EXPECT_EQ(video.codec, f.codec);
    ASSERT_EQ(video.frames.size(), size_t(Frames));
    const QSize size = f.padded ? QSize(Width + 1, Height + 1) : QSize(Width, Height);
    EXPECT_EQ(video.frames.front().size(), size);
    EXPECT_NEAR(video.seconds, double(Frames) / f.rate, 0.5 / f.rate);
    EXPECT_GE(LumaPsnr(Picture(Width, Height, 0), video.frames.front()), f.minPsnr);
    EXPECT_GE(LumaPsnr(Picture(Width, Height, Frames - 1), video.frames.back()), f.minPsnr);
    if (f.padded) {
      // The padding is black, so that no stray colour borders the picture.
      EXPECT_LT(qGray(video.frames.back().pixel(Width, Height / 2)), 8);
      EXPECT_LT(qGray(video.frames.back().pixel(Width / 2, Height)), 8);
    }
  }
}

TEST_F(VideoEncoderTest, APictureOfAnotherSizeIsScaledToTheFirst) {
  for (const FormatCase& f : Formats) {
    SCOPED_TRACE(f.name);
    VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open(At(f.name), 80, 60, f.rate, error, f.encoding)) << error;
    ASSERT_TRUE(encoder.AddFrame(Picture(80, 60, 0), error)) << error;
    ASSERT_TRUE(encoder.AddFrame(Picture(160, 90, 5).scaled(80, 60).scaled(160, 90), error)) << error;
    ASSERT_TRUE(encoder.Finish(error)) << error;
    const DecodedVideo video = DecodeVideo(At(f.name));
    ASSERT_EQ(video.frames.size(), 2u);
    EXPECT_EQ(video.frames.back().size(), QSize(80, 60));
    EXPECT_GE(LumaPsnr(Picture(160, 90, 5).scaled(80, 60), video.frames.back()), 20);
  }
}

TEST_F(VideoEncoderTest, ANameThatCannotBeWrittenFailsAtOnceWithItsReasonLeavingNothing) {
  fs::create_directory(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool rootIgnoresModes = geteuid() == 0;
  struct Case {
    std::string path;
    std::string says;
    VideoEncoding encoding = VideoEncoding::Live;
  };
  std::vector<Case> cases = {
      {At("clip.avi"), "the name must end in .mp4, .webm or .gif"},
      {At("clip"), "the name must end in .mp4, .webm or .gif"},
      {At("clip.mp4.txt"), "the name must end in .mp4, .webm or .gif"},
      {At("missing/clip.mp4"), "No such file or directory"},
      {At("missing/clip.gif"), "No such file or directory"},
      {At("missing/clip.webm"), "No such file or directory", VideoEncoding::AfterRecording},
  };
  if (!rootIgnoresModes) {
    cases.push_back({At("locked/clip.webm"), "Permission denied"});
    cases.push_back({At("locked/clip.webm"), "Permission denied", VideoEncoding::AfterRecording});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    VideoEncoder encoder;
    std::string error;
    EXPECT_FALSE(encoder.Open(c.path, 40, 30, 60, error, c.encoding));
    EXPECT_EQ(error, c.says);
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "only 'locked'";
  EXPECT_TRUE(fs::is_empty(dir / "locked"));
}

TEST_F(VideoEncoderTest, TheSuffixMayBeInCapitals) {
  VideoEncoder encoder;
  std::string error;
  ASSERT_TRUE(encoder.Open(At("CLIP.GIF"), 40, 30, 50, error)) << error;
  ASSERT_TRUE(encoder.AddFrame(Picture(40, 30, 0), error));
  ASSERT_TRUE(encoder.Finish(error));
  EXPECT_EQ(DecodeVideo(At("CLIP.GIF")).codec, "gif");
}

// A full disk in the middle: the failing write is said once with its reason, the encoder takes
// no more frames, and what reached the disk still plays.
TEST_F(VideoEncoderTest, AFullDiskEndsTheFileWithWhatItHoldsPlayable) {
  for (const FormatCase& f : Formats) {
    SCOPED_TRACE(f.name);
    constexpr int Width = 320, Height = 240;
    VideoEncoder encoder;
    std::string error;
    int added = 0;
    {
      // A stash takes a noisy frame nearly whole (115 KB at this size), so it gets room for a few.
      FileSizeLimit limit(f.encoding == VideoEncoding::AfterRecording ? 400 * 1024 : 96 * 1024);
      ASSERT_TRUE(limit.Active());
      ASSERT_TRUE(encoder.Open(At(f.name), Width, Height, f.rate, error, f.encoding)) << error;
      // Noise defeats every codec's compression, so the limit comes within a few frames.
      while (added < 2000 && encoder.AddFrame([&] {
        QImage noisy = Picture(Width, Height, added);
        for (int y = 0; y < Height; ++y)
          for (int x = 0; x < Width; ++x) noisy.setPixel(x, y, noisy.pixel(x, y) ^ ((x * 7919 + y * 104729 + added * 31) * 2654435761u >> 8));
        return noisy;
      }(), error)) {
        ++added;
      }
      std::string end;
      EXPECT_FALSE(encoder.Finish(end));
      EXPECT_EQ(end, error) << "the same first failure, not a second one";
    }
    EXPECT_LT(added, 2000);
    EXPECT_EQ(error, "File too large");
    const DecodedVideo video = DecodeVideo(At(f.name));
    EXPECT_TRUE(video.opened);
    EXPECT_GE(video.frames.size(), 1u);
    EXPECT_LE(video.frames.size(), size_t(added));
  }
}

// Encoding after the recording: while frames come, the folder holds only the video's name (the
// stash has none); Finish encodes every frame and tells its progress after each.
TEST_F(VideoEncoderTest, AfterRecordingTheStashedFramesAreEncodedWithProgressLeavingOnlyTheVideo) {
  constexpr int Frames = 12;
  std::vector<std::pair<int, int>> told;
  VideoEncoder encoder;
  std::string error;
  ASSERT_TRUE(encoder.Open(At("clip.webm"), 64, 48, 30, error, VideoEncoding::AfterRecording,
                           [&](int encoded, int stashed) { told.emplace_back(encoded, stashed); }))
      << error;
  for (int k = 0; k < Frames; ++k) ASSERT_TRUE(encoder.AddFrame(Picture(64, 48, k), error)) << error;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"clip.webm"});
  EXPECT_TRUE(told.empty()) << "nothing is encoded before the end";
  ASSERT_TRUE(encoder.Finish(error)) << error;
  std::vector<std::pair<int, int>> expected;
  for (int k = 1; k <= Frames; ++k) expected.emplace_back(k, Frames);
  EXPECT_EQ(told, expected);
  EXPECT_EQ(DecodeVideo(At("clip.webm")).frames.size(), size_t(Frames));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace protarion
