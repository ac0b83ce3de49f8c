// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A disk that really fills, from outside while a video is written or by the recording itself up
// to the disk's reserve, and recordings killed halfway: whatever is left under any name decodes
// without an error, no unfinished file stays behind a finished one, and the one line says what
// was kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "decoded_video.h"
#include "small_disk.h"
#include "window_video.h"

extern char** environ;

namespace protarion {
namespace {

namespace fs = std::filesystem;
using testing::DecodedVideo;
using testing::DecodeVideo;
using testing::NoisePicture;
using testing::ReserveOf;
using FullDisk = testing::SmallDiskTest;

const std::vector<std::string> NoErrors;

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The size of a file that the program under test may rename or link at any moment; -1 while
// there is none.
long long SizeNow(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  return error ? -1 : static_cast<long long>(size);
}

// The window's formats and the file each writes under until it is finished.
struct Format {
  const char* name;
  const char* unfinished;
  int rate;
};
const Format WindowFormats[] = {
    {"clip.mp4", "clip.unfinished.mp4", 60},
    {"clip.webm", "clip.unfinished.webm", 60},
    {"clip.gif", "clip.unfinished.gif", 50},
};

TEST_F(FullDisk, ARunFilledFromOutsideKeepsWhatWasWrittenWholeAndSaysSoInOneLine) {
  for (const Format& f : WindowFormats) {
    SCOPED_TRACE(f.name);
    const std::string video = At(f.name), said = (dir.parent_path() / (dir.filename().string() + ".err")).string();
    const char* argv[] = {PROTARION_SIM_PATH, "--frames", "1000000", "--atoms", "1000", "--width", "202",
                          "--height",          "152",      "--video", video.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, PROTARION_SIM_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Once a whole piece is on the disk, another program takes the rest of it.
    const std::string unfinished = At(f.unfinished);
    const bool started = WaitFor([&] { return SizeNow(unfinished) > 0; });
    if (started) Fill();
    int status = 0;
    if (!WaitFor([&] { return waitpid(child, &status, WNOHANG) == child; })) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
    }
    ASSERT_TRUE(started);
    const std::string err = Contents(said);
    fs::remove(said);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
    EXPECT_EQ(err.rfind("protarion-sim: --video cannot write '" + video +
                            "': No space left on device; the file holds the first ", 0),
              0u)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(Entries(), (std::vector<std::string>{f.name, OtherProgram}));
    const DecodedVideo decoded = DecodeVideo(video);
    EXPECT_GE(decoded.frames.size(), 1u);
    EXPECT_EQ(decoded.errors, NoErrors);
    fs::remove(video);
    fs::remove(At(OtherProgram));
  }
}

// The window's own file (a deferred MP4 or WebM, a live GIF): the disk filled by another program
// while it records ends the recording, by the reserve or by a failed write, and what the file
// holds decodes.
TEST_F(FullDisk, ARecordingFilledFromOutsideKeepsAVideoThatDecodes) {
  const ReserveOf none(0);
  for (const Format& f : WindowFormats) {
    SCOPED_TRACE(f.name);
    std::string error;
    std::unique_ptr<VideoSink> video = OpenWindowVideo(At(f.name), 96, 72, f.rate, {}, error);
    ASSERT_TRUE(video) << error;
    int added = 0;
    bool taking = true;
    // More than a second of frames, so that a WebM's first cluster is whole too; once the encoding
    // has put that piece on the disk, however long it takes, the disk fills.
    while (taking && added < 70) {
      taking = video->AddFrame(NoisePicture(96, 72, added), {}, error);
      added += taking;
    }
    ASSERT_TRUE(taking) << error;
    ASSERT_TRUE(WaitFor([&] { return SizeNow(At(f.unfinished)) > 0; }));
    Fill();
    while (taking && added < 100000) {
      taking = video->AddFrame(NoisePicture(96, 72, added), {}, error);
      added += taking;
    }
    EXPECT_FALSE(taking);
    EXPECT_TRUE(Contains(error, "nearly full") || Contains(error, "No space left on device")) << error;
    std::string end;
    if (!video->Finish(end)) {
      EXPECT_TRUE(Contains(end, "the file holds")) << end;
    }
    video.reset();
    EXPECT_EQ(Entries(), (std::vector<std::string>{f.name, OtherProgram}));
    const DecodedVideo decoded = DecodeVideo(At(f.name));
    EXPECT_GE(decoded.frames.size(), 1u);
    EXPECT_LE(decoded.frames.size(), size_t(added));
    EXPECT_EQ(decoded.errors, NoErrors);
    fs::remove(At(f.name));
    fs::remove(At(OtherProgram));
  }
}

// The recording's own frames reach the reserve: it ends by itself, the disk keeps its reserve,
// and the video holds every frame taken.
TEST_F(FullDisk, TheReserveEndsARecordingWithEveryFrameTaken) {
  const long long reserve = 40LL << 20;
  const ReserveOf set(reserve);
  for (const Format& f : WindowFormats) {
    SCOPED_TRACE(f.name);
    std::string error;
    std::unique_ptr<VideoSink> video = OpenWindowVideo(At(f.name), 160, 120, f.rate, {}, error);
    ASSERT_TRUE(video) << error;
    int added = 0;
    long long least = Free();
    while (added < 100000 && video->AddFrame(NoisePicture(160, 120, added), {}, error)) {
      ++added;
      least = std::min(least, Free());
    }
    EXPECT_TRUE(video->RanOutOfRoom());
    EXPECT_TRUE(Contains(error, "the video's disk is nearly full")) << error;
    EXPECT_GE(least, reserve);
    std::string end;
    EXPECT_TRUE(video->Finish(end)) << end;
    video.reset();
    EXPECT_EQ(Entries(), std::vector<std::string>{f.name});
    const DecodedVideo decoded = DecodeVideo(At(f.name));
    EXPECT_EQ(decoded.frames.size(), size_t(added));
    EXPECT_EQ(decoded.errors, NoErrors);
    fs::remove(At(f.name));
  }
}

TEST_F(FullDisk, ARecordingWithoutRoomForAMinuteIsNotStarted) {
  // A minute of 320 x 240 frames takes about 88 MB kept, a GIF's about 37 MB.
  const ReserveOf set(62LL << 20);
  for (const Format& f : WindowFormats) {
    SCOPED_TRACE(f.name);
    std::string error;
    EXPECT_FALSE(OpenWindowVideo(At(f.name), 320, 240, f.rate, {}, error));
    EXPECT_EQ(error.rfind("only 67 MB are free on the video's disk; a minute of recording needs about ", 0), 0u)
        << error;
    EXPECT_TRUE(Contains(error, ", and 65 MB stay free for other programs")) << error;
    EXPECT_TRUE(Entries().empty());
  }
}

// Killed while it records and while it finishes its file (the frames kept being encoded): the
// folder holds at most the unfinished file, and it decodes up to its last whole piece.
TEST_F(FullDisk, AKilledRecordingLeavesOnlyWhatDecodes) {
  const ReserveOf none(0);
  for (const bool finishing : {false, true}) {
    for (const Format& f : WindowFormats) {
      SCOPED_TRACE(std::string(f.name) + (finishing ? " finishing" : " recording"));
      int told[2];
      ASSERT_EQ(pipe(told), 0);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        alarm(300);  // never outlives a test that failed before its kill
        close(told[0]);
        std::string error;
        std::unique_ptr<VideoSink> video = OpenWindowVideo(At(f.name), 160, 120, f.rate, {}, error);
        for (int k = 0; video && video->AddFrame(NoisePicture(160, 120, k), {}, error); ++k) {
          if (finishing && k == 150) break;
        }
        // The frames kept are encoded from here on, on every processor.
        if (write(told[1], "f", 1) != 1 || !video) _exit(1);
        video->Finish(error);
        pause();
        _exit(0);
      }
      close(told[1]);
      const std::string unfinished = At(f.unfinished);
      if (finishing) {
        char said = 0;
        ASSERT_EQ(read(told[0], &said, 1), 1);
        const long long before = SizeNow(unfinished);
        WaitFor([&] { return SizeNow(unfinished) < 0 || SizeNow(unfinished) > before; });
      } else {
        WaitFor([&] { return SizeNow(unfinished) > 0 && !DecodeVideo(unfinished).frames.empty(); });
      }
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      close(told[0]);
      const std::vector<std::string> left = Entries();
      EXPECT_LE(left.size(), 1u);
      for (const std::string& name : left) {
        EXPECT_TRUE(name == f.name || name == f.unfinished) << name;
        const DecodedVideo decoded = DecodeVideo(At(name));
        // Killed while finishing, the file may not have shown a frame yet.
        if (!finishing) EXPECT_GE(decoded.frames.size(), 1u);
        EXPECT_EQ(decoded.errors, NoErrors);
        fs::remove(At(name));
      }
    }
  }
}

}  // namespace
}  // namespace protarion
