// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs: encoding one frame of a 3000 H run on the window's 1198 x 898 atom image
// in each format, conversion (or palette lookup) and the codec together. Real time per frame is
// what the recording's worker needs to keep up with 60 frames a second (16.7 ms); "cpu/frame"
// counts every thread of the process, the codec's own threads too.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QDir>
#include <QTemporaryDir>
#include <vector>

#include "frame_drawing.h"
#include "glyph_sprites.h"
#include "particle_store.h"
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
  static const std::vector<QImage> frames = [] {
    ResetSimulation();
    WorldWidth = 1200;
    WorldHeight = 900;
    SeedRun(3000);
    Canvas canvas(1198, 898);
    SetUpFrameCanvas(canvas);
    CanvasEffects effects(canvas);
    std::vector<QImage> made;
    for (int k = 0; k < 60; ++k) {
      ClearFrame(canvas);
      MakeFrame(canvas, effects, DrawSpecies);
      made.push_back(canvas.Bitmap().copy());
    }
    return made;
  }();
  return frames;
}

void BM_EncodeVideoFrame(benchmark::State& state, const char* name) {
  const std::vector<QImage>& frames = Frames();
  QTemporaryDir folder;
  VideoEncoder encoder;
  std::string error;
  const std::string path = QDir(folder.path()).filePath(name).toStdString();
  if (!encoder.Open(path, 1198, 898, 60, error)) {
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
  encoder.Finish(error);  // what the codec still held counts too
  state.counters["cpu/frame"] =
      benchmark::Counter((ProcessSeconds() - cpuStart) / double(state.iterations()));
}

BENCHMARK_CAPTURE(BM_EncodeVideoFrame, mp4, "frame.mp4")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, webm, "frame.webm")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EncodeVideoFrame, gif, "frame.gif")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
