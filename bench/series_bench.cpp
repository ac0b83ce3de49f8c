// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A series of 40 runs (atoms 500 to 5000 in steps of 500, four seeds each, 1000 frames) on 1 and on
// 4 worker processes, in wall-clock time: the work is done in the workers. For the speed-up, run
// it on four processors: taskset -c 0-3 build/bench/protarion-bench --benchmark_filter=Series
#include <benchmark/benchmark.h>

#include "run_pool.h"
#include "series_plan.h"

namespace protarion {
namespace {

void BM_Series40Runs(benchmark::State& state) {
  const std::vector<PlannedRun> runs =
      SeriesRuns({500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000}, 0, 4);
  const SeriesSettings settings{762, 642, 1000, 1};
  int64_t he4 = 0;
  PoolEvents events;
  events.deliver = [&he4](const RunOutcome& run) {
    he4 += run.last[3];
    return true;
  };
  for (auto _ : state) {
    std::string error;
    if (!RunInWorkers(runs, settings, static_cast<int32_t>(state.range(0)), events, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  benchmark::DoNotOptimize(he4);
  state.counters["processors"] = AvailableProcessors();
}
BENCHMARK(BM_Series40Runs)->Arg(1)->Arg(4)->ArgName("jobs")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace protarion
