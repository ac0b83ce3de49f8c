// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the runner asks of the file system where no result shows it: an output flushed to the disk
// before it replaces the old one, and a folder that fails half-way through being read. This test
// program puts its own fsync and readdir in front of the C library's to watch and to fail them.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_sim.h"

namespace {

namespace fs = std::filesystem;

std::string PathOfDescriptor(int fd) {
  std::error_code error;
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error).string();
}

std::string Contents(const fs::path& path) {
  std::ifstream file(path);
  return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "(missing)";
}

// Every fsync while watchedTarget is set: what was flushed, and what the target held meanwhile.
struct Flush {
  std::string path;
  std::string targetHeld;
};
std::string watchedTarget;
std::vector<Flush> flushes;

// readdir fails with EIO in this folder once it has given one entry other than "." and "..".
std::string failingFolder;

template <typename Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
  static auto* real = Real<int(int)>("fsync");
  if (!watchedTarget.empty()) flushes.push_back({PathOfDescriptor(fd), Contents(watchedTarget)});
  return real(fd);
}

extern "C" dirent* readdir(DIR* folder) {
  static auto* real = Real<dirent*(DIR*)>("readdir");
  static DIR* gaveAnEntry = nullptr;
  if (failingFolder.empty() || PathOfDescriptor(dirfd(folder)) != failingFolder) return real(folder);
  if (gaveAnEntry == folder) {
    errno = EIO;
    return nullptr;
  }
  dirent* entry = real(folder);
  if (entry != nullptr && std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
    gaveAnEntry = folder;
  return entry;
}

namespace protarion {
namespace {

using testing::RunSim;

fs::path MakeTemporaryFolder() {
  char name[] = "/tmp/protarion-calls-test-XXXXXX";
  return mkdtemp(name) != nullptr ? fs::path(name) : fs::path();
}

TEST(FileSystemCalls, AnOutputReachesTheDiskBeforeItReplacesTheOldOneAndTheRenameAfter) {
  const fs::path dir = MakeTemporaryFolder();
  ASSERT_FALSE(dir.empty());
  const fs::path state = dir / "state.csv";
  std::ofstream(state) << "old";
  watchedTarget = state.string();
  flushes.clear();
  const testing::Outcome o = RunSim({"--atoms", "10", "--frames", "0", "--state", state.string()});
  watchedTarget.clear();
  EXPECT_EQ(o.status, 0) << o.err;

  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].path.rfind(state.string() + ".", 0), 0u) << "the temporary: " << flushes[0].path;
  EXPECT_EQ(flushes[0].targetHeld, "old");
  EXPECT_EQ(flushes[1].path, dir.string()) << "then the folder";
  EXPECT_EQ(flushes[1].targetHeld.rfind("species,slot,", 0), 0u);
  fs::remove_all(dir);
}

// The video is written under its unfinished name as the run goes; once its end is written, it is
// flushed whole before it takes the video's name, and the folder after.
TEST(FileSystemCalls, TheVideoReachesTheDiskWholeAtTheEnd) {
  const fs::path dir = MakeTemporaryFolder();
  ASSERT_FALSE(dir.empty());
  for (const char* name : {"run.mp4", "run.webm", "run.gif"}) {
    SCOPED_TRACE(name);
    const fs::path video = dir / name;
    watchedTarget = video.string();
    flushes.clear();
    const testing::Outcome o = RunSim({"--atoms", "300", "--frames", "3", "--width", "40", "--height", "30",
                                       "--video", video.string()});
    watchedTarget.clear();
    EXPECT_EQ(o.status, 0) << o.err;
    ASSERT_EQ(flushes.size(), 2u);
    // The file made without a name keeps that name's mark in /proc even once linked.
    EXPECT_EQ(flushes[0].path.rfind(dir.string() + "/", 0), 0u) << flushes[0].path;
    EXPECT_EQ(flushes[0].targetHeld, "(missing)") << "flushed before it took its name";
    EXPECT_EQ(flushes[1].path, dir.string());
    EXPECT_EQ(flushes[1].targetHeld, Contents(video));
  }
  fs::remove_all(dir);
}

// The runner, in a process of its own: on failure it removes the --png folder it made, which it
// must read to the end first. A folder it cannot read is kept, and the run ends as failed runs do.
void RunWithAFolderThatFailsToRead() {
  const fs::path dir = MakeTemporaryFolder();
  const fs::path frames = dir / "frames";
  failingFolder = frames.string();
  // The chart cannot be written after the frames: the run fails.
  const testing::Outcome o = RunSim({"--atoms", "10", "--frames", "2", "--width", "20", "--height", "20",
                                     "--png", frames.string(), "--chart", "/dev/full"});
  failingFolder.clear();
  const bool kept = fs::exists(frames / "frame-000002.png");
  fs::remove_all(dir);
  std::exit(o.status == 2 && kept ? 0 : 1);
}

TEST(FileSystemCalls, APngFolderThatFailsToReadIsKeptAndTheRunEndsNormally) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // Qt's threads may run in this process
  EXPECT_EXIT(RunWithAFolderThatFailsToRead(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace protarion
