// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The names a video is written under: an unfinished name never follows nor replaces what is
// there, the video's own name replaces a link rather than the file it leads to, and a video that
// kept no frame leaves no file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "decoded_video.h"
#include "file_size_limit.h"
#include "small_disk.h"
#include "temp_folder_test.h"
#include "video_encoder.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;
using testing::DecodeVideo;
using testing::FileSizeLimit;
using testing::NoisePicture;
using VideoFileTest = testing::TempFolderTest;

std::string Contents(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

QImage Grey(int k) {
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(QColor(k * 10 % 256, 128, 64));
  return picture;
}

TEST_F(VideoFileTest, TakenUnfinishedNamesAreLeftAsTheyAreAndANewOneIsMade) {
  for (const char* name : {"talk.mp4", "talk.webm", "talk.gif"}) {
    SCOPED_TRACE(name);
    const fs::path video = dir / name;
    const std::string suffix = video.extension().string();
    const fs::path taken = dir / ("talk.unfinished" + suffix), linked = dir / ("talk.unfinished-2" + suffix);
    const fs::path victim = dir / "victim.txt";
    Write(taken, "someone's file");
    Write(victim, "someone's text");
    fs::create_symlink(victim, linked);
    // The video's own name is a link too: the video takes the link's place.
    fs::create_symlink(victim, video);
    VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open(video.string(), 64, 48, 10, error)) << error;
    // VP9 holds the first 25 frames: more than a second's cluster is needed to see one.
    for (int k = 0; k < 45; ++k) ASSERT_TRUE(encoder.AddFrame(Grey(k), error)) << error;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / ("talk.unfinished-3" + suffix))));
    ASSERT_TRUE(encoder.Finish(error)) << error;
    EXPECT_EQ(Contents(taken), "someone's file");
    EXPECT_EQ(Contents(victim), "someone's text");
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(video)));
    EXPECT_FALSE(fs::exists(dir / ("talk.unfinished-3" + suffix)));
    EXPECT_EQ(DecodeVideo(video.string()).frames.size(), 45u);
    EXPECT_TRUE(DecodeVideo(video.string()).errors.empty());
    for (const fs::path& made : {video, taken, linked, victim}) fs::remove(made);
  }
}

TEST_F(VideoFileTest, ANameThatIsNoPlainFileIsRefusedBeforeAnythingIsWritten) {
  const fs::path fifo = dir / "pipe.mp4";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir / "folder.gif");
  for (const fs::path& path : {fifo, dir / "folder.gif"}) {
    VideoEncoder encoder;
    std::string error;
    EXPECT_FALSE(encoder.Open(path.string(), 64, 48, 10, error));
    EXPECT_EQ(error, "it is not a plain file");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// Nothing recorded, or nothing that fitted whole: no file under any name.
TEST_F(VideoFileTest, AVideoThatKeptNoFrameLeavesNoFile) {
  for (const char* name : {"empty.mp4", "empty.webm", "empty.gif"}) {
    SCOPED_TRACE(name);
    VideoEncoder encoder;
    std::string error;
    ASSERT_TRUE(encoder.Open((dir / name).string(), 64, 48, 10, error)) << error;
    EXPECT_FALSE(encoder.Finish(error));
    EXPECT_EQ(error, "nothing was recorded");
    EXPECT_TRUE(fs::is_empty(dir));
  }
  for (const char* name : {"full.mp4", "full.webm", "full.gif"}) {
    SCOPED_TRACE(name);
    VideoEncoder encoder;
    std::string error;
    {
      const FileSizeLimit limit(200);
      ASSERT_TRUE(limit.Active());
      ASSERT_TRUE(encoder.Open((dir / name).string(), 64, 48, 10, error)) << error;
      int added = 0;
      while (added < 30 && encoder.AddFrame(NoisePicture(64, 48, added), error)) ++added;
      EXPECT_EQ(error, "File too large");
      EXPECT_FALSE(encoder.Finish(error));
    }
    EXPECT_EQ(error, "File too large; nothing could be kept, so no file is left");
    EXPECT_TRUE(fs::is_empty(dir));
  }
}

}  // namespace
}  // namespace protarion
