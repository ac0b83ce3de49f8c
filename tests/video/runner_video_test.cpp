// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// protarion-sim --video: the recorded frames are the --png frames of the same run, bad input is
// one line and status 2 with nothing left behind, and a run cut short keeps a file that plays.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../cli/run_sim.h"
#include "../tone_wav.h"
#include "decoded_video.h"
#include "sound_track.h"
#include "file_size_limit.h"
#include "temp_folder_test.h"

extern char** environ;

namespace protarion {
namespace {

namespace fs = std::filesystem;
using testing::DecodedVideo;
using testing::DecodeVideo;
using testing::FileSizeLimit;
using testing::Outcome;
using testing::LumaPsnr;
using testing::RunSim;

int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class RunnerVideo : public testing::TempFolderTest {
 protected:
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(RunnerVideo, RecordsEveryKthFrameAsThePngFramesOfTheSameRun) {
  struct Case {
    const char* name;
    std::vector<std::string> rate;  // the --fps arguments, if any
    double seconds;                 // six frames at the rate
    QSize size;                     // of the 201 x 151 picture as stored
    double minPsnr;                 // luma, as the encoder's own test states
  };
  const Case cases[] = {
      {"run.mp4", {}, 6.0 / 60, QSize(202, 152), 25},
      {"run.webm", {"--fps", "25"}, 6.0 / 25, QSize(202, 152), 25},
      {"run.gif", {}, 6.0 / 50, QSize(201, 151), 25},
  };
  const std::vector<std::string> run = {"--atoms", "1500", "--width", "203", "--height", "153", "--frames",
                                        "6",       "--runs", "2",     "--every", "2"};
  const Outcome plain = RunSim({"--atoms", "1500", "--width", "203", "--height", "153", "--frames", "6", "--runs", "2"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path frames = dir / (std::string(c.name) + "-frames");
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--png", frames.string(), "--video", At(c.name)});
    args.insert(args.end(), c.rate.begin(), c.rate.end());
    const Outcome o = RunSim(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_EQ(o.out, plain.out) << "recording changes nothing of the run";

    const DecodedVideo video = DecodeVideo(At(c.name));
    ASSERT_EQ(video.frames.size(), 6u) << "frames 2, 4, ... 12, counted through both runs";
    EXPECT_EQ(video.frames.front().size(), c.size);
    EXPECT_NEAR(video.seconds, c.seconds, 0.01);
    const QImage first(QString::fromStdString((frames / "frame-000002.png").string()));
    const QImage last(QString::fromStdString((frames / "frame-000012.png").string()));
    ASSERT_FALSE(first.isNull());
    ASSERT_LT(LumaPsnr(first, last), c.minPsnr - 5) << "first and last differ enough to tell apart";
    EXPECT_GE(LumaPsnr(first, video.frames.front()), c.minPsnr);
    EXPECT_GE(LumaPsnr(last, video.frames.back()), c.minPsnr);
  }
}

// The runner's sound track is its run's effects (as --events writes them) played by the window's
// rules; a sound of a frame --every leaves out starts with the next frame taken. The sounds are
// found as the window finds them, here in the current folder: steady tones whose level tells them
// apart.
TEST_F(RunnerVideo, TheSoundTrackPlaysTheRunsSoundsAtTheirFramesTimes) {
  constexpr int Every = 2, Fps = 30, Frames = 90;
  testing::WriteWav(At("H-H.wav"), testing::Tone(22050, 0.05, 0.3, 500), 22050);
  testing::WriteWav(At("He3-He.wav"), testing::Tone(22050, 0.3, 0.7, 500), 22050);
  // Back where it was however the test ends.
  struct InFolder {
    explicit InFolder(const fs::path& folder) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before); }
    fs::path before = fs::current_path();
  } inFolder(dir);
  for (const char* name : {"run.mp4", "run.webm"}) {
    SCOPED_TRACE(name);
    const Outcome o = RunSim({"--atoms", "1000", "--width", "402", "--height", "302", "--frames", std::to_string(Frames), "--every",
                              std::to_string(Every), "--fps", std::to_string(Fps), "--events", At("events.csv"),
                              "--video", At(name)});
    ASSERT_EQ(o.status, 0) << o.err;
    // The sounds each recorded frame starts: those of its own frame and of the frames left out before it.
    std::vector<FrameSounds> cues(Frames / Every);
    std::ifstream events(At("events.csv"));
    std::string line;
    std::getline(events, line);
    int starts = 0;
    while (std::getline(events, line)) {
      std::stringstream row(line);
      std::string run, frame, effect, a;
      std::getline(row, run, ',');
      std::getline(row, frame, ',');
      std::getline(row, effect, ',');
      std::getline(row, a, ',');
      const size_t taken = (std::stoul(frame) + Every - 1) / Every - 1;
      if (effect == "sound") cues[taken].push_back({SoundCue::Kind::File, At(a)}), ++starts;
      if (effect == "stopsounds") cues[taken].push_back({SoundCue::Kind::Stop, {}});
    }
    ASSERT_GE(starts, 3) << "the run has sounds to find";
    SoundTrack reference(48000, Fps);
    std::vector<int16_t> expected;
    for (const FrameSounds& frame : cues) reference.AddFrame(frame, expected);

    const DecodedVideo video = DecodeVideo(At(name));
    ASSERT_EQ(video.soundRate, 48000);
    EXPECT_NEAR(video.soundStart + double(video.sound.size()) / 48000, video.seconds, 1.0 / Fps);
    // The level, 5 ms at a time, is the reference's within what the codec loses: a sound a frame
    // early or late, cut off or not, would be 0.2 or more off.
    constexpr int Block = 240;
    const long shift = std::lround(video.soundStart * 48000);
    for (size_t at = Block; at + 2 * Block < expected.size(); at += Block) {
      double want = 0, got = 0;
      for (size_t i = at; i < at + Block; ++i) {
        want += std::pow(expected[i] / 32768.0, 2);
        const long j = long(i) - shift;
        if (j >= 0 && j < long(video.sound.size())) got += std::pow(video.sound[j], 2);
      }
      ASSERT_NEAR(std::sqrt(got / Block), std::sqrt(want / Block), 0.1) << "at " << double(at) / 48000 << " s";
    }
  }
}

TEST_F(RunnerVideo, BadInputIsOneLineStatusTwoAndLeavesNothing) {
  fs::create_directory(dir / "folder.mp4");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--video", At("run.avi")}, "--video cannot write '" + At("run.avi") + "': the name must end in .mp4, .webm or .gif"},
      {{"--video", At("run")}, "--video cannot write '" + At("run") + "': the name must end in .mp4, .webm or .gif"},
      {{"--fps", "30"}, "--fps needs --video FILE"},
      {{"--every", "2"}, "--every needs --png DIR or --video FILE"},
      {{"--video", At("run.mp4"), "--fps", "0"}, "--fps takes a whole number from 1 to 1000, not '0'"},
      {{"--video", At("run.mp4"), "--fps", "1001"}, "--fps takes a whole number from 1 to 1000"},
      {{"--video", At("run.gif"), "--fps", "60"}, "--fps for a .gif is at most 50"},
      {{"--video", At("run.mp4"), "--width", "2"}, "--video needs a --width and --height of 3 or more"},
      {{"--video", At("run.mp4"), "--frames", "0"}, "--video would take no frame: the runs make 0 frames in all, fewer than --every 1"},
      {{"--video", At("run.gif"), "--frames", "5", "--every", "10"},
       "--video would take no frame: the runs make 5 frames in all, fewer than --every 10"},
      {{"--video", At("missing/run.mp4")}, "--video cannot write '" + At("missing/run.mp4") + "': No such file or directory"},
      {{"--video", At("folder.mp4")}, "--video cannot write '" + At("folder.mp4") + "': "},
      {{"--video", At("run.webm"), "--state", At("run.webm")}, "--state and --video name the same file"},
      {{"--video", At("run.mp4"), "--width", "16388", "--height", "4"},
       "--video the picture of 16386 x 2 pixels is too large for an .mp4, which takes at most 16384 pixels a side"},
      {{"--video", At("run.gif"), "--width", "65539", "--height", "4"},
       "--video the picture of 65537 x 2 pixels is too large for a .gif, which takes at most 65535 pixels a side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    std::vector<std::string> args = {"--frames", "2", "--atoms", "500"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = RunSim(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(LineCount(o.err), 1) << o.err;
    EXPECT_NE(o.err.find("protarion-sim: " + c.says), std::string::npos) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Entries(), std::vector<std::string>{"folder.mp4"});
  }
}

TEST_F(RunnerVideo, AFullDiskEndsTheRunInOneLineKeepingAPlayableVideo) {
  for (const char* name : {"full.mp4", "full.webm", "full.gif"}) {
    SCOPED_TRACE(name);
    Outcome o;
    {
      // A WebM goes to the disk a second at a time: room for a few seconds.
      FileSizeLimit limit(std::string(name).ends_with(".webm") ? 8 << 20 : 1 << 20);
      ASSERT_TRUE(limit.Active());
      o = RunSim({"--atoms", "5000", "--frames", "3000", "--width", "602", "--height", "402", "--video", At(name)});
    }
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.rfind("protarion-sim: --video cannot write '" + At(name) + "': File too large; the file holds the first ", 0), 0u) << o.err;
    EXPECT_EQ(LineCount(o.err), 1) << o.err;
    EXPECT_EQ(Entries(), std::vector<std::string>{name});
    const DecodedVideo video = DecodeVideo(At(name));
    EXPECT_TRUE(video.opened);
    EXPECT_EQ(video.errors, std::vector<std::string>{});
    EXPECT_GE(video.frames.size(), 1u);
    EXPECT_LT(video.frames.size(), 3000u);
    fs::remove(At(name));
  }
}

// The process dies mid-way without any chance to finish the file: its unfinished file, written in
// whole fragments, clusters or GIF frames, decodes without an error up to the last of them.
TEST_F(RunnerVideo, AKilledRunLeavesAnUnfinishedFileThatDecodesUpToItsLastWholePiece) {
  for (const std::string suffix : {".mp4", ".webm", ".gif"}) {
    SCOPED_TRACE(suffix);
    const std::string video = At("killed" + suffix), path = At("killed.unfinished" + suffix);
    const char* argv[] = {PROTARION_SIM_PATH, "--frames", "1000000", "--atoms", "500",         "--width", "162",
                          "--height",          "122",      "--video", video.c_str(), nullptr};
    pid_t child = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ASSERT_EQ(posix_spawn(&child, PROTARION_SIM_PATH, &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Two seconds of video are two fragments, each starting at a key frame; thirty seconds at most.
    for (int waited = 0; waited < 300 && DecodeVideo(path).frames.size() < 120; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const DecodedVideo decoded = DecodeVideo(path);
    EXPECT_GE(decoded.frames.size(), 120u);
    EXPECT_EQ(decoded.errors, std::vector<std::string>{});
    EXPECT_EQ(Entries(), std::vector<std::string>{"killed.unfinished" + suffix});
    fs::remove(path);
  }
}

}  // namespace
}  // namespace protarion
