// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs: encoding one frame of a 3000 H run on the window's 1198 x 898 atom image
// in each format, conversion (or palette lookup) and the codec together. "cpu/frame" counts every
// thread of the process, the codec's own threads too, and the finishing.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <vector>

#include "run_frames.h"
#include "video_encoder.h"

namespace {

using namespace protarion;

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// One second of consecutive frames, as the window would hand them over.
const std::vector<QImage>& Frames() {
  static const std::vector<QImage> frames = FramesOfARun(3000, 60);
  return frames;
}

// The real time per iteration is what the recording's worker spends on a frame while recording:
// the whole encoding for a live format, the lossless stash for one encoded afterwards, whose
// encoding then costs "finish/frame" of real time once the recording ends.
void BM_EncodeVideoFrame(benchmark::State& state, const char* name, VideoEncoding encoding) {
  const std::vector<QImage>& frames = Frames();
  QTemporaryDir folder;
  VideoEncoder encoder;
  std::string error;
  const std::string path = QDir(folder.path()).filePath(name).toStdString();
  if (!encoder.Open(path, 1198, 898, 60, error, encoding)) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t next = 0;
  const double cpuStart = ProcessSeconds();
  for (auto _ : state) {
    if (!encoder.AddFrame(frames[next++ % frames.size()], error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  const auto finishStart = std::chrono::steady_clock::now();
  encoder.Finish(error);  // what the codec still held counts too
  const double finishing = std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count();
  const double frames_ = double(state.iterations());
  state.counters["cpu/frame"] = benchmark::Counter((ProcessSeconds() - cpuStart) / frames_);
  state.counters["finish/frame"] = benchmark::Counter(finishing / frames_);
}

BENCHMARK_CAPTURE(BM_EncodeVideoFrame, mp4, "frame.mp4", VideoEncoding::Live)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, webm, "frame.webm", VideoEncoding::Live)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, webm_afterwards, "frame.webm", VideoEncoding::AfterRecording)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, gif, "frame.gif", VideoEncoding::Live)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
