// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One frame at 5000 H in a 1200 x 900 world, averaged over the first 300 frames of a run:
// the fast close-pair search against the plain scan of every pair. The "frame" counter is the
// time of one frame.
#include <benchmark/benchmark.h>

#include "frame.h"
#include "particle_store.h"
#include "reaction_effects.h"

namespace {

constexpr int kFrames = 300;

void FirstFrames(benchmark::State& state, protarion::PairSearch search) {
  protarion::SilentEffects effects;
  for (auto _ : state) {
    state.PauseTiming();
    protarion::ResetSimulation();
    protarion::WorldWidth = 1200;
    protarion::WorldHeight = 900;
    protarion::SeedRun(5000);
    state.ResumeTiming();
    for (int f = 0; f < kFrames; ++f) protarion::SimulateFrame(effects, search);
    benchmark::DoNotOptimize(protarion::H.Count);
  }
  state.counters["frame"] = benchmark::Counter(
      kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameFastPairSearch(benchmark::State& state) { FirstFrames(state, protarion::PairSearch::Fast); }
void BM_FramePlainPairScan(benchmark::State& state) { FirstFrames(state, protarion::PairSearch::Plain); }

BENCHMARK(BM_FrameFastPairSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlainPairScan)->Unit(benchmark::kMillisecond);

}  // namespace
