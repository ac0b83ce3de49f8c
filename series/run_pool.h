// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The runs of a series in worker processes. The simulation keeps its state in module-level
// tables, one set per process, so each run is made in a process forked for it: it runs exactly
// as it would alone, at the speed it would alone, and sends its outcome back through a pipe.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "series_run.h"

namespace protarion {

// The processors this process may run on (its affinity mask), at least 1.
int32_t AvailableProcessors();

struct PoolEvents {
  // Each outcome in the order of runs, whatever order the workers finish in; false stops the
  // series (the callee has said why).
  std::function<bool(const RunOutcome&)> deliver;
  // After each run that finishes, with the number finished so far; may be empty.
  std::function<void(int64_t finished)> finished;
};

// Makes every run with at most jobs workers at a time. A run starts only while fewer than
// 2 * jobs finished outcomes wait for an earlier one, which bounds the memory they take. False
// when a worker cannot be started or fails (error says why in one line) or deliver said stop;
// the workers still running are ended then.
bool RunInWorkers(const std::vector<PlannedRun>& runs, const SeriesSettings& settings, int32_t jobs,
                  const PoolEvents& events, std::string& error);

}  // namespace protarion
