// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_stash.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/falloc.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "temp_folder_test.h"

namespace protarion {
namespace {

namespace fs = std::filesystem;
using FrameStashTest = testing::TempFolderTest;

// Bytes that no compression shrinks, so the stash takes about their size on the disk.
QByteArray Noise(int size, unsigned seed) {
  std::mt19937 random(seed);
  QByteArray bytes(size, Qt::Uninitialized);
  for (char& b : bytes) b = char(random());
  return bytes;
}

TEST_F(FrameStashTest, GivesBackEveryFrameInOrderAndNeverShowsAName) {
  FrameStash stash;
  std::string error;
  ASSERT_TRUE(stash.Open(dir.string(), error)) << error;
  // A black frame, noise, a frame of one byte and a large, smooth one.
  const std::vector<QByteArray> frames = {QByteArray(400 * 300, '\0'), Noise(5000, 1), QByteArray(1, 'x'),
                                          QByteArray(1198 * 898 * 3 / 2, '\x10')};
  for (const QByteArray& frame : frames) ASSERT_TRUE(stash.Put(frame, error)) << error;
  EXPECT_EQ(stash.Count(), int(frames.size()));
  EXPECT_TRUE(fs::is_empty(dir));
  for (const QByteArray& frame : frames) {
    QByteArray back;
    ASSERT_TRUE(stash.Take(back, error)) << error;
    EXPECT_EQ(back, frame);
  }
  QByteArray beyond;
  EXPECT_FALSE(stash.Take(beyond, error));
  EXPECT_EQ(error, "the stashed frames end early");
}

TEST_F(FrameStashTest, AFolderThatIsMissingFailsWithItsReason) {
  FrameStash stash;
  std::string error;
  EXPECT_FALSE(stash.Open((dir / "missing").string(), error));
  EXPECT_EQ(error, "No such file or directory");
}

// On a full disk the video being encoded needs the space of the frames already encoded.
TEST_F(FrameStashTest, TheSpaceOfFramesReadIsGivenBack) {
  {
    const std::string probe = (dir / "probe").string();
    const int fd = ::open(probe.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    const bool punches = ::fallocate(fd, 0, 0, 1 << 20) == 0 &&
                         ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 1 << 20) == 0;
    ::close(fd);
    fs::remove(probe);
    if (!punches) GTEST_SKIP() << "this file system keeps the space until the file closes";
  }
  constexpr int Frames = 40, Size = 1 << 20;
  FrameStash stash;
  std::string error;
  ASSERT_TRUE(stash.Open(dir.string(), error)) << error;
  for (int k = 0; k < Frames; ++k) ASSERT_TRUE(stash.Put(Noise(Size, k), error)) << error;
  const long long written = stash.BytesOnDisk();
  EXPECT_GE(written, 39LL * Size);
  QByteArray frame;
  for (int k = 0; k < 30; ++k) ASSERT_TRUE(stash.Take(frame, error)) << error;
  EXPECT_EQ(frame, Noise(Size, 29));
  EXPECT_LE(stash.BytesOnDisk(), written - 16LL * Size) << "at least the first 16 MiB are given back";
}

// No file passes its limit (4 GiB, a FAT32 stick's): the frames go on in a new one, and each file
// read to its end is closed, its space given back.
TEST_F(FrameStashTest, FramesPastAFilesLimitGoOnInANewFile) {
  FrameStash stash;
  stash.SetFileLimit(100'000);
  std::string error;
  ASSERT_TRUE(stash.Open(dir.string(), error)) << error;
  std::vector<QByteArray> frames;
  for (unsigned k = 0; k < 12; ++k) frames.push_back(Noise(30'000, k));
  for (const QByteArray& frame : frames) ASSERT_TRUE(stash.Put(frame, error)) << error;
  // Three frames of 30 KB to a file.
  EXPECT_EQ(stash.Files(), 4);
  for (size_t k = 0; k < frames.size(); ++k) {
    QByteArray back;
    ASSERT_TRUE(stash.Take(back, error)) << error;
    EXPECT_EQ(back, frames[k]) << k;
    EXPECT_EQ(stash.Files(), 4 - int(k / 3));
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

}  // namespace
}  // namespace protarion
