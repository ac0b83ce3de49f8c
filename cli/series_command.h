// SPDX-FileCopyrightText: 2026 The Protarion developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// protarion-sim --series: the runs of the series (or of its share) in worker processes, the long
// table to out, the summary and the chart to their files, a progress line to err on a terminal.
#include <cstdio>

#include "sim_options.h"

namespace protarion {

// The exit status: 0 done, 2 an output file that cannot be written, 1 a run or the standard
// output failed.
int RunSeriesCommand(const SimOptions& options, std::FILE* out, std::FILE* err);

}  // namespace protarion
