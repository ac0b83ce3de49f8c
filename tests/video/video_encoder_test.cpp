// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "video_encoder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "decoded_video.h"
#include "deferred_video.h"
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

// The encoder itself, or the recording that keeps the frames until it ends.
std::unique_ptr<VideoSink> Open(const FormatCase& f, const std::string& path, int width, int height,
                                std::string& error) {
  if (f.encoding == VideoEncoding::AfterRecording) {
    auto deferred = std::make_unique<DeferredVideo>();
    if (!deferred->Open(path, width, height, f.rate, error)) return nullptr;
    return deferred;
  }
  auto live = std::make_unique<VideoEncoder>();
  if (!live->Open(path, width, height, f.rate, error)) return nullptr;
  return live;
}

// On crowded 1198 x 898 frames of a 3000 H run the luma keeps about 31 dB in H.264 at CRF 18 and
// 29 dB in VP9 at CRF 40 and VP8 at CRF 45; the GIF's error is the distance to the nearest palette entry (45 dB).
// Two different frames are 10 to 20 dB apart, so the bound of 25 dB tells the right frame from
// a wrong one.
const FormatCase Formats[] = {
    {"clip.mp4", "h264", 60, true, 25},
    {"clip.webm", "vp9", 30, true, 25},
    {"clip.gif", "gif", 50, false, 25},
    // The window's WebM: VP8, fed from the lossless stash as the processors allow.
    {"after.webm", "vp8", 30, true, 25, VideoEncoding::AfterRecording},
};

TEST_F(VideoEncoderTest, WhatIsWrittenDecodesToTheSameFramesSizeAndDuration) {
  constexpr int Width = 101, Height = 75, Frames = 30;  // odd on purpose
  ASSERT_LT(LumaPsnr(Picture(Width, Height, 0), Picture(Width, Height, Frames - 1)), 20);
  for (const FormatCase& f : Formats) {
    SCOPED_TRACE(f.name);
    std::string error;
    const std::unique_ptr<VideoSink> video = Open(f, At(f.name), Width, Height, error);
    ASSERT_TRUE(video) << error;
    for (int k = 0; k < Frames; ++k) ASSERT_TRUE(video->AddFrame(Picture(Width, Height, k), {}, error)) << error;
    ASSERT_TRUE(video->Finish(error)) << error;

    const DecodedVideo decoded = DecodeVideo(At(f.name));
    ASSERT_TRUE(decoded.opened);
    EXPECT_EQ(decoded.codec, f.codec);
    ASSERT_EQ(decoded.frames.size(), size_t(Frames));
    const QSize size = f.padded ? QSize(Width + 1, Height + 1) : QSize(Width, Height);
    EXPECT_EQ(decoded.frames.front().size(), size);
    EXPECT_NEAR(decoded.seconds, double(Frames) / f.rate, 0.5 / f.rate);
    EXPECT_GE(LumaPsnr(Picture(Width, Height, 0), decoded.frames.front()), f.minPsnr);
    EXPECT_GE(LumaPsnr(Picture(Width, Height, Frames - 1), decoded.frames.back()), f.minPsnr);
    if (f.padded) {
      // The padding is black, so that no stray colour borders the picture.
      EXPECT_LT(qGray(decoded.frames.back().pixel(Width, Height / 2)), 8);
      EXPECT_LT(qGray(decoded.frames.back().pixel(Width / 2, Height)), 8);
    }
  }
}

TEST_F(VideoEncoderTest, APictureOfAnotherSizeIsScaledToTheFirst) {
  for (const FormatCase& f : Formats) {
    SCOPED_TRACE(f.name);
    std::string error;
    const std::unique_ptr<VideoSink> video = Open(f, At(f.name), 80, 60, error);
    ASSERT_TRUE(video) << error;
    ASSERT_TRUE(video->AddFrame(Picture(80, 60, 0), {}, error)) << error;
    ASSERT_TRUE(video->AddFrame(Picture(160, 90, 5).scaled(80, 60).scaled(160, 90), {}, error)) << error;
    ASSERT_TRUE(video->Finish(error)) << error;
    const DecodedVideo decoded = DecodeVideo(At(f.name));
    ASSERT_EQ(decoded.frames.size(), 2u);
    EXPECT_EQ(decoded.frames.back().size(), QSize(80, 60));
    EXPECT_GE(LumaPsnr(Picture(160, 90, 5).scaled(80, 60), decoded.frames.back()), 20);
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
      // Refused before the codec sees them: libx264 would only say "Generic error in an external
      // library", GIF's muxer "Invalid argument".
      {At("wide.mp4"), "the picture of 16385 x 4 pixels is too large for an .mp4, which takes at most 16384 pixels a side"},
      {At("tall.webm"), "the picture of 4 x 16386 pixels is too large for a .webm, which takes at most 16384 pixels a side", VideoEncoding::AfterRecording},
      {At("wide.gif"), "the picture of 65536 x 2 pixels is too large for a .gif, which takes at most 65535 pixels a side"},
  };
  if (!rootIgnoresModes) {
    cases.push_back({At("locked/clip.webm"), "Permission denied"});
    cases.push_back({At("locked/clip.webm"), "Permission denied", VideoEncoding::AfterRecording});
  }
  const auto sizeOf = [](const std::string& path) {
    return path.ends_with("wide.mp4") ? QSize(16385, 4) : path.ends_with("tall.webm") ? QSize(4, 16386)
           : path.ends_with("wide.gif") ? QSize(65536, 2) : QSize(40, 30);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    const QSize size = sizeOf(c.path);
    EXPECT_FALSE(Open({"", "", 60, true, 25, c.encoding}, c.path, size.width(), size.height(), error));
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

// A full disk in the middle: the failing write is said once with its reason and what the file
// kept, the encoder takes no more frames, and what reached the disk decodes without an error.
TEST_F(VideoEncoderTest, AFullDiskEndsTheFileWithWhatItHoldsPlayable) {
  for (const FormatCase& f : Formats) {
    SCOPED_TRACE(f.name);
    constexpr int Width = 320, Height = 240;
    std::string error;
    int added = 0;
    {
      // Room for a few whole pieces: an MP4's fragment is a frame (about 100 KB of noise at this
      // size), a WebM's cluster a second, a GIF's a frame; a stash takes a noisy frame nearly
      // whole (115 KB).
      const bool clusters = std::string(f.name).ends_with(".webm");
      FileSizeLimit limit(clusters ? 4 << 20 : std::string(f.name).ends_with(".mp4") ? 400 << 10 : 96 << 10);
      ASSERT_TRUE(limit.Active());
      const std::unique_ptr<VideoSink> video = Open(f, At(f.name), Width, Height, error);
      ASSERT_TRUE(video) << error;
      // Noise defeats every codec's compression, so the limit comes within a few frames.
      while (added < 2000 && video->AddFrame([&] {
        QImage noisy = Picture(Width, Height, added);
        for (int y = 0; y < Height; ++y)
          for (int x = 0; x < Width; ++x) noisy.setPixel(x, y, noisy.pixel(x, y) ^ ((x * 7919 + y * 104729 + added * 31) * 2654435761u >> 8));
        return noisy;
      }(), {}, error)) {
        ++added;
      }
      std::string end;
      EXPECT_FALSE(video->Finish(end));
      EXPECT_EQ(end.rfind("File too large; the file holds ", 0), 0u) << "the same first failure: " << end;
    }
    EXPECT_LT(added, 2000);
    EXPECT_EQ(error, "File too large");
    const DecodedVideo decoded = DecodeVideo(At(f.name));
    EXPECT_TRUE(decoded.opened);
    EXPECT_EQ(decoded.errors, std::vector<std::string>{});
    EXPECT_GE(decoded.frames.size(), 1u);
    EXPECT_LE(decoded.frames.size(), size_t(added));
  }
}

// Encoding while the recording goes on: the kept frames are encoded as they come, with the
// folder holding the file under its unfinished name only once its first cluster is whole (the
// stash has none), so nothing under the video's name fails to play. The end encodes what is left, telling the progress of those
// frames only, and gives the file its name.
TEST_F(VideoEncoderTest, KeptFramesAreEncodedDuringTheRecordingAndTheEndEncodesTheRest) {
  constexpr int Frames = 12;
  std::vector<std::pair<int, int>> told;
  std::vector<double> secondsLeft;
  DeferredVideo video([&](int encoded, int kept, double left) {
    told.emplace_back(encoded, kept);
    secondsLeft.push_back(left);
  });
  std::string error;
  // A cluster a second: the first twelve frames hold one.
  ASSERT_TRUE(video.Open(At("clip.webm"), 64, 48, 10, error)) << error;
  for (int k = 0; k < Frames; ++k) ASSERT_TRUE(video.AddFrame(Picture(64, 48, k), {}, error)) << error;
  const auto names = [this] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename());
    return found;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (video.FramesEncoded() < Frames && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(video.FramesEncoded(), Frames) << "the frames kept are encoded before the recording ends";
  EXPECT_EQ(names(), std::vector<std::string>{"clip.unfinished.webm"});

  for (int k = Frames; k < 2 * Frames; ++k) ASSERT_TRUE(video.AddFrame(Picture(64, 48, k), {}, error)) << error;
  ASSERT_TRUE(video.Finish(error)) << error;
  EXPECT_EQ(video.FramesEncoded(), 2 * Frames);
  // Only frames encoded after the end are told, each in turn, up to the last with nothing left;
  // the encoding may have caught up before the end, and then nothing is told.
  const int first = told.empty() ? 2 * Frames + 1 : told.front().first;
  EXPECT_GT(first, Frames);
  std::vector<std::pair<int, int>> expected;
  for (int k = first; k <= 2 * Frames; ++k) expected.emplace_back(k, 2 * Frames);
  EXPECT_EQ(told, expected);
  if (!secondsLeft.empty()) {
    EXPECT_EQ(secondsLeft.back(), 0);
  }
  EXPECT_TRUE(std::all_of(secondsLeft.begin(), secondsLeft.end(), [](double s) { return s >= 0; }));
  EXPECT_EQ(DecodeVideo(At("clip.webm")).frames.size(), size_t(2 * Frames));
  EXPECT_EQ(names(), std::vector<std::string>{"clip.webm"});
}

TEST(UnfinishedName, GoesBeforeTheSuffixInTheSameFolder) {
  EXPECT_EQ(UnfinishedName("/a/clip.webm"), "/a/clip.unfinished.webm");
  EXPECT_EQ(UnfinishedName("clip.WEBM"), "clip.unfinished.WEBM");
  EXPECT_EQ(UnfinishedName("/a.b/clip"), "/a.b/clip.unfinished");
}

}  // namespace
}  // namespace protarion
