// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs and what it keeps, on the window's 1198 x 898 atom image of a 3000 H run.
// BM_EncodeVideoFrame: encoding one frame in each format, conversion (or palette lookup) and the
// codec together; "cpu/frame" counts every thread of the process, the codec's own threads too, and
// the finishing. BM_VideoSize: two seconds of the run encoded and decoded again, with the bytes a
// second of video ("MB/s") and the luma PSNR against the pictures ("luma_dB", the mean over every
// fifth frame, on the luma plane: LumaPlanePsnr).
#include <benchmark/benchmark.h>
#include <time.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <vector>

#include "../tests/video/decoded_video.h"
#include "deferred_video.h"
#include "run_frames.h"
#include "video_encoder.h"

namespace {

using namespace protarion;

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Consecutive frames, as the window would hand them over: one second, or two for the sizes.
const std::vector<QImage>& Frames() {
  static const std::vector<QImage> frames = FramesOfARun(3000, 120);
  return frames;
}

enum class Kind { Live, Runner, Deferred };

std::unique_ptr<VideoSink> OpenSink(Kind kind, const std::string& path, std::string& error) {
  if (kind == Kind::Deferred) {
    auto deferred = std::make_unique<DeferredVideo>();
    if (!deferred->Open(path, 1198, 898, 60, error)) return nullptr;
    return deferred;
  }
  auto encoder = std::make_unique<VideoEncoder>();
  const EncodingPace pace = kind == Kind::Runner ? EncodingPace::Unhurried : EncodingPace::KeepUp;
  if (!encoder->Open(path, 1198, 898, 60, error, pace)) return nullptr;
  return encoder;
}

// The real time per iteration is what the recording's worker spends on a frame while recording:
// the whole encoding for a live format; for a kept one ("afterwards"), the keeping, while the
// encoding goes on beside it on one processor, and "finish/frame" is the real time the encoding
// of the frames left takes once the recording ends. The frames come faster than the window's, so
// the encoding is left with most of them.
void BM_EncodeVideoFrame(benchmark::State& state, const char* name, Kind kind) {
  const std::vector<QImage>& frames = Frames();
  QTemporaryDir folder;
  std::string error;
  const std::unique_ptr<VideoSink> video = OpenSink(kind, QDir(folder.path()).filePath(name).toStdString(), error);
  if (!video) {
    state.SkipWithError(error.c_str());
    return;
  }
  size_t next = 0;
  const double cpuStart = ProcessSeconds();
  for (auto _ : state) {
    if (!video->AddFrame(frames[next++ % frames.size()], {}, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  const auto finishStart = std::chrono::steady_clock::now();
  video->Finish(error);  // what the codec still held counts too
  const double finishing = std::chrono::duration<double>(std::chrono::steady_clock::now() - finishStart).count();
  const double frames_ = double(state.iterations());
  state.counters["cpu/frame"] = benchmark::Counter((ProcessSeconds() - cpuStart) / frames_);
  state.counters["finish/frame"] = benchmark::Counter(finishing / frames_);
}

void BM_VideoSize(benchmark::State& state, const char* name, Kind kind) {
  const std::vector<QImage>& frames = Frames();
  QTemporaryDir folder;
  const std::string path = QDir(folder.path()).filePath(name).toStdString();
  std::string error;
  for (auto _ : state) {
    const std::unique_ptr<VideoSink> video = OpenSink(kind, path, error);
    bool written = video != nullptr;
    for (size_t k = 0; written && k < frames.size(); ++k) written = video->AddFrame(frames[k], {}, error);
    if (!written || !video->Finish(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  const testing::DecodedVideo decoded = testing::DecodeVideo(path);
  double psnr = 0;
  int compared = 0;
  // The luma plane where the codec has one; a GIF keeps every pixel's colour, so its luma is
  // compared over RGB.
  for (size_t k = 0; k < decoded.frames.size() && k < frames.size(); k += 5, ++compared) {
    psnr += k < decoded.lumas.size() ? testing::LumaPlanePsnr(frames[k], decoded.lumas[k])
                                     : testing::LumaPsnr(frames[k].convertToFormat(QImage::Format_RGB32), decoded.frames[k]);
  }
  const double seconds = double(frames.size()) / 60;
  state.counters["MB/s"] = benchmark::Counter(double(QFileInfo(QString::fromStdString(path)).size()) / 1e6 / seconds);
  state.counters["luma_dB"] = benchmark::Counter(compared > 0 ? psnr / compared : 0);
}

BENCHMARK_CAPTURE(BM_EncodeVideoFrame, mp4, "frame.mp4", Kind::Live)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, mp4_afterwards, "frame.mp4", Kind::Deferred)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, mp4_runner, "frame.mp4", Kind::Runner)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, webm, "frame.webm", Kind::Live)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, webm_afterwards, "frame.webm", Kind::Deferred)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, gif, "frame.gif", Kind::Live)->Unit(benchmark::kMillisecond)->UseRealTime();

// "mp4" is H.264 as fast as frames come, "mp4_afterwards" the window's, "mp4_runner" the runner's.
// "webm" is the runner's VP9, "webm_afterwards" the window's VP8.
BENCHMARK_CAPTURE(BM_VideoSize, mp4, "size.mp4", Kind::Live)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_VideoSize, mp4_afterwards, "size.mp4", Kind::Deferred)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_VideoSize, mp4_runner, "size.mp4", Kind::Runner)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_VideoSize, webm, "size.webm", Kind::Live)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_VideoSize, webm_afterwards, "size.webm", Kind::Deferred)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_VideoSize, gif, "size.gif", Kind::Live)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
