// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving while a run goes must not hold the animation up for longer than one reaction pause
// (20 ms): writing the PNG of a 5000 H frame on a 1198 x 898 atom image, and the CSV of a
// three-hour history, each to a file beside the others in the temporary folder.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "history.h"
#include "history_csv.h"
#include "particle_store.h"
#include "run_frames.h"
#include "save_files.h"

namespace {

using namespace protarion;

void BM_SavePictureOfAFrame(benchmark::State& state) {
  const QImage frame = FramesOfARun(5000, 1).front();
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("frame.png");
  for (auto _ : state) {
    if (!WritePng(path, frame).isEmpty()) state.SkipWithError("PNG not written");
  }
}

void BM_SaveHistoryOfThreeHours(benchmark::State& state) {
  ResetHistory();
  H.Count = 4321;
  He4.Count = 1234;
  for (int second = 0; second < 10800; ++second) RecordSample();
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath("history.csv");
  for (auto _ : state) {
    if (!WriteText(path, HistoryCsv()).isEmpty()) state.SkipWithError("CSV not written");
  }
}

BENCHMARK(BM_SavePictureOfAFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveHistoryOfThreeHours)->Unit(benchmark::kMillisecond);

}  // namespace
